/*
 * Checks that ask_yes_no and show_wrong_value go through the UI service installed by ScopedUi.
 * HeadlessUi answers from the queued replies and records each question and message in order.
 */
#include <gtest/gtest.h>

#include <memory>

#include "cnc/model/user_questions.h"
#include "platform/runtime/headless_ui.h"

namespace {

TEST(UserQuestions, GoThroughTheUiService) {
    auto ui = std::make_shared<rt::HeadlessUi>();
    rt::ScopedUi scoped(ui);
    // The replies are queued before the calls: "yes" answers the question and "ok" the message
    // box.
    ui->push("yes");
    ui->push("ok");
    EXPECT_EQ(ask_yes_no("Apply to all?", "Yes to All", "No to All"), rt::mr_yes);
    show_wrong_value("1+");
    ASSERT_EQ(ui->records().size(), 2u);
    EXPECT_EQ(ui->records()[0].question.yes_caption, "Yes to All");
    EXPECT_EQ(ui->records()[0].question.no_caption, "No to All");
    EXPECT_EQ(ui->records()[1].text, "ERROR! \"1+\" - Wrong value!");
}

}  // namespace
