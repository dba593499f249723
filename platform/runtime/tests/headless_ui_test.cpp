/*
 * Tests HeadlessUi, which answers UI requests without a display. It takes answers from a queue
 * filled by push and records every request. ScopedUi installs it so that ui() returns it. "yes",
 * "no", "ok" and "cancel" answer boxes, "file:" plus a path answers a file dialog, and a number
 * becomes a modal result. An answer that does not fit the request throws EUiScriptError. With the
 * queue empty, it throws by default, or with Unscripted::safe_defaults it returns the answer that
 * changes nothing.
 */
#include "platform/runtime/headless_ui.h"

#include <gtest/gtest.h>

#include <functional>

namespace rt {
namespace {

TEST(HeadlessUi, AnswersFromTheScriptAndRecordsTheQuestions) {
    auto headless = std::make_shared<HeadlessUi>();
    ScopedUi scope(headless);
    // The five answers are used in order by the five requests below.
    for (const char* answer : {"yes", "no", "file:/tmp/out.tcn", "cancel", "12"}) headless->push(answer);

    EXPECT_EQ(ui().message_box({"Delete?", "millplan", MessageButtons::yes_no_cancel, MessageIcon::question}), mr_yes);
    EXPECT_EQ(ui().ask_yes_no({"Overwrite all?", "Yes to All", "No to All"}), mr_no);
    const FileDialogRequest save{.title = "Export TCN as",
                                 .initial_folder = "/exports",
                                 .file_name = "part.tcn",
                                 .default_extension = "tcn",
                                 .filter = "TCN file|*.tcn|any file|*.*",
                                 .confirm_overwrite = true};
    EXPECT_EQ(ui().save_file(save), "/tmp/out.tcn");
    // "cancel" to a file dialog yields no path.
    EXPECT_EQ(ui().open_file({.title = "Open template"}), std::nullopt);
    bool shown = false;
    // The queued "12" is returned as the modal result, and the callback never runs.
    EXPECT_EQ(ui().show_modal("TToolsForm",
                              [&] {
                                  shown = true;
                                  return mr_ok;
                              }),
              12);
    EXPECT_FALSE(shown);  // nothing is drawn without a display

    // One record per request, in request order, keeps the request's fields.
    const auto& records = headless->records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_EQ(records[0].buttons, MessageButtons::yes_no_cancel);
    EXPECT_EQ(records[1].question.no_caption, "No to All");
    EXPECT_EQ(records[2].dialog.default_extension, "tcn");
    EXPECT_TRUE(records[2].dialog.confirm_overwrite);
    EXPECT_EQ(records[4].kind, UiRequestKind::modal);
    // describe gives the request kind, the caption, the text and the answer given.
    EXPECT_EQ(describe(records[0]), "message box \"millplan\": Delete? -> Yes");
    EXPECT_EQ(describe(records[2]), "save dialog: Export TCN as -> /tmp/out.tcn");
    // Every queued answer was used.
    EXPECT_EQ(headless->pending(), 0u);
}

TEST(HeadlessUi, RefusesAnswersThatDoNotFit) {
    struct Case {
        const char* answer;
        std::function<void(HeadlessUi&)> ask;
    };
    // Each answer is rejected for its request. ask_yes_no accepts neither "ok" nor "cancel", a
    // yes/no box does not take "ok", a box does not take a file, and a file dialog does not take
    // "yes".
    const Case cases[] = {
        {"ok", [](HeadlessUi& ui) { ui.ask_yes_no({"q"}); }},
        {"cancel", [](HeadlessUi& ui) { ui.ask_yes_no({"q"}); }},
        {"ok", [](HeadlessUi& ui) { ui.message_box({.text = "m", .buttons = MessageButtons::yes_no}); }},
        {"file:x", [](HeadlessUi& ui) { ui.message_box({.text = "m"}); }},
        {"yes", [](HeadlessUi& ui) { ui.save_file({.title = "s"}); }},
    };
    for (const auto& c : cases) {
        HeadlessUi headless;
        headless.push(c.answer);
        EXPECT_THROW(c.ask(headless), EUiScriptError) << c.answer;
    }
    // Words outside the answer set are refused when parsed.
    EXPECT_THROW(parse_ui_answer("maybe"), EUiScriptError);
}

TEST(HeadlessUi, UnscriptedQuestionsFailOrGetTheAnswerThatChangesNothing) {
    HeadlessUi strict;
    EXPECT_THROW(strict.message_box({.text = "Saved."}), EUiScriptError);

    // An ok-only box gets ok, and any other choice gets cancel or no. A file dialog gets no path,
    // and a modal gets mr_cancel.
    HeadlessUi lenient(HeadlessUi::Unscripted::safe_defaults);
    EXPECT_EQ(lenient.message_box({.text = "Saved.", .buttons = MessageButtons::ok}), mr_ok);
    EXPECT_EQ(lenient.message_box({.text = "Go on?", .buttons = MessageButtons::ok_cancel}), mr_cancel);
    EXPECT_EQ(lenient.message_box({.text = "Delete?", .buttons = MessageButtons::yes_no}), mr_no);
    EXPECT_EQ(lenient.ask_yes_no({"Overwrite?"}), mr_no);
    EXPECT_EQ(lenient.save_file({.title = "Save"}), std::nullopt);
    EXPECT_EQ(lenient.show_modal("TSettingsForm", [] { return mr_ok; }), mr_cancel);
}

}  // namespace
}  // namespace rt
