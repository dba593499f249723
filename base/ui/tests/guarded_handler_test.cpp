/*
 * Checks ui::guarded: a wrapped slot that throws stops alone, its message reaches the installed
 * HeadlessUi as a record, and slots connected after it on the same signal still run.
 */
#include "base/ui/guarded_handler.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/runtime/headless_ui.h"

namespace {

// A throwing handler ends itself: the signal's emitter returns, the message is shown, and the
// handlers connected after it still run.
TEST(GuardedHandler, AnErrorEndsOnlyTheHandlerAndIsShown) {
    const auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped{ui};
    QComboBox combo;
    combo.addItems({"a", "b"});
    int chosen = -1;
    bool later_ran = false;
    // The assignment runs before the throw, so chosen shows the handler was entered.
    QObject::connect(&combo, &QComboBox::activated, &combo, ui::guarded([&](int item) {
                         chosen = item;
                         throw std::runtime_error("The tool table cannot be read.");
                     }));
    QObject::connect(&combo, &QComboBox::activated, &combo, ui::guarded([&] { later_ran = true; }));
    QPushButton button;
    QObject::connect(&button, &QPushButton::clicked, &button, ui::guarded([] { throw 42; }));

    emit combo.activated(1);
    button.click();

    EXPECT_EQ(chosen, 1);
    EXPECT_TRUE(later_ran);
    ASSERT_EQ(ui->records().size(), 2u);
    EXPECT_EQ(ui->records()[0].text, "The tool table cannot be read.");
    EXPECT_EQ(ui->records()[0].icon, rt::MessageIcon::error);
    // A throw of something other than a std::exception, here an int, is reported with a general
    // message instead of its own text.
    EXPECT_EQ(ui->records()[1].text, "The command stopped on an unexpected error.");
}

}  // namespace
