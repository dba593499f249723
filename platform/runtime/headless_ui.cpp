/*
 * Answers UI requests without a display, taking scripted answers from a queue. Each request method
 * fills a UiRecord and hands it to answer(), which appends it to records_ first, so a request that
 * raises EUiScriptError is still recorded. answer() then takes the oldest queued answer, checks it
 * against what the request kind allows, and stores the result and any file name in that record.
 * With the queue empty, strict mode raises and safe_defaults mode stores the kind's safe default.
 */
#include "platform/runtime/headless_ui.h"

#include <algorithm>
#include <initializer_list>
#include <limits>

#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_case.h"

namespace rt {
namespace {

// What a request accepts: the results it allows (none listed means any number fits), whether a
// file: answer fits, and the result used when nothing is scripted.
struct Choices {
    std::vector<int> results;  // empty: any result
    bool takes_file = false;
    int safe_default = mr_cancel;
};

// File dialogs allow only a plain cancel or a file: answer, while modal windows take any number
// but no file.
Choices choices(const UiRecord& record) {
    switch (record.kind) {
        case UiRequestKind::message_box:
            switch (record.buttons) {
                case MessageButtons::ok: return {{mr_ok}, false, mr_ok};
                case MessageButtons::ok_cancel: return {{mr_ok, mr_cancel}, false, mr_cancel};
                case MessageButtons::yes_no: return {{mr_yes, mr_no}, false, mr_no};
                case MessageButtons::yes_no_cancel: return {{mr_yes, mr_no, mr_cancel}, false, mr_cancel};
            }
            break;
        case UiRequestKind::yes_no: return {{mr_yes, mr_no}, false, mr_no};
        case UiRequestKind::open_file:
        case UiRequestKind::save_file: return {{mr_cancel}, true, mr_cancel};
        case UiRequestKind::modal: return {{}, false, mr_cancel};
    }
    return {};
}

std::string_view kind_name(UiRequestKind kind) {
    switch (kind) {
        case UiRequestKind::message_box: return "message box";
        case UiRequestKind::yes_no: return "question";
        case UiRequestKind::open_file: return "open dialog";
        case UiRequestKind::save_file: return "save dialog";
        case UiRequestKind::modal: return "modal window";
    }
    return "request";
}

// Known results print as button names; any other number prints as itself, so 7 gives "7".
std::string result_name(int result) {
    switch (result) {
        case mr_ok: return "OK";
        case mr_cancel: return "Cancel";
        case mr_yes: return "Yes";
        case mr_no: return "No";
        default: return int_to_str(result);
    }
}

UiRecord new_record(UiRequestKind kind, std::string text) {
    UiRecord record;
    record.kind = kind;
    record.text = std::move(text);
    return record;
}

}  // namespace

// The file: prefix is checked first, in any case, and the rest is kept verbatim: "FILE:/tmp/a"
// gives OK with "/tmp/a". Names match in any case, and numbers must lie between 0 and INT_MAX.
UiAnswer parse_ui_answer(std::string_view text) {
    if (text.size() >= 5 && equal_ignoring_case(text.substr(0, 5), "file:"))
        return UiAnswer{mr_ok, std::string(text.substr(5))};
    for (const auto& [name, result] : {std::pair{"ok", mr_ok}, {"cancel", mr_cancel}, {"yes", mr_yes}, {"no", mr_no}})
        if (equal_ignoring_case(text, name)) return UiAnswer{result, std::nullopt};
    std::int64_t number;
    if (try_str_to_int(text, number) && number >= 0 && number <= std::numeric_limits<int>::max())
        return UiAnswer{static_cast<int>(number), std::nullopt};
    throw EUiScriptError("Unknown UI answer \"" + std::string(text) +
                         "\" (expected ok, cancel, yes, no, a number or file:PATH)");
}

// A message box with caption "Save" and text "Quit?" answered OK gives: message box "Save": Quit?
// -> OK. A file name, when set, replaces the result name.
std::string describe(const UiRecord& record) {
    std::string line(kind_name(record.kind));
    if (!record.caption.empty()) line += " \"" + record.caption + "\"";
    line += ": " + record.text + " -> ";
    line += record.file_name ? *record.file_name : result_name(record.result);
    return line;
}

UiRecord& HeadlessUi::answer(UiRecord record) {
    const Choices allowed = choices(record);
    records_.push_back(std::move(record));
    UiRecord& entry = records_.back();
    if (answers_.empty()) {
        if (unscripted_ == Unscripted::strict) throw EUiScriptError("No scripted answer for the " + describe(entry));
        entry.result = allowed.safe_default;
        return entry;
    }
    UiAnswer given = std::move(answers_.front());
    answers_.pop_front();
    // A file answer fits only requests that take files; any other answer must be one of the
    // allowed results, or anything when none are listed.
    const bool fits = given.file_name ? allowed.takes_file
                                      : allowed.results.empty() ||
                                            std::ranges::find(allowed.results, given.result) != allowed.results.end();
    if (!fits) {
        const std::string what = given.file_name ? "file:" + *given.file_name : result_name(given.result);
        throw EUiScriptError("Scripted answer " + what + " does not fit the " + describe(entry));
    }
    entry.result = given.result;
    entry.file_name = std::move(given.file_name);
    // The reference points into records_ and holds only until the next request appends to it.
    return entry;
}

int HeadlessUi::message_box(const MessageBoxRequest& request) {
    UiRecord record = new_record(UiRequestKind::message_box, request.text);
    record.caption = request.caption;
    record.buttons = request.buttons;
    record.icon = request.icon;
    return answer(std::move(record)).result;
}

int HeadlessUi::ask_yes_no(const YesNoRequest& request) {
    UiRecord record = new_record(UiRequestKind::yes_no, request.text);
    record.question = request;
    return answer(std::move(record)).result;
}

// No name comes back for a cancel or the safe default, because only a file: answer sets file_name.
std::optional<std::string> HeadlessUi::open_file(const FileDialogRequest& request) {
    UiRecord record = new_record(UiRequestKind::open_file, request.title);
    record.dialog = request;
    return answer(std::move(record)).file_name;
}

std::optional<std::string> HeadlessUi::save_file(const FileDialogRequest& request) {
    UiRecord record = new_record(UiRequestKind::save_file, request.title);
    record.dialog = request;
    return answer(std::move(record)).file_name;
}

// The show callback is never called: only the window name is recorded, and the result comes from
// the script.
int HeadlessUi::show_modal(std::string_view window_name, const std::function<int()>&) {
    return answer(new_record(UiRequestKind::modal, std::string(window_name))).result;
}

}  // namespace rt
