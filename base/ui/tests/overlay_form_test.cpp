/*
 * Checks the stack of TOverlayForm and the modal loop of TOverlayBaseForm. Showing a form puts it
 * on top, in place of the visible one below, and hiding it brings that one back. ShowModal
 * disables the other windows and runs until a result is set or the form closes. It undoes only
 * what it disabled, also when a handler throws. Keys go through the window handle, so blocked
 * windows really refuse them.
 */
#include "base/ui/overlay_form.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/runtime/exception.h"

namespace {

TEST(OverlayForm, ANewFormTakesThePlaceOfTheOneOnTopAndGivesItBackWhenItHides) {
    TOverlayForm first;
    first.setGeometry(100, 100, 400, 300);
    first.show();
    EXPECT_EQ(TOverlayForm::top(), &first);

    TOverlayForm second;
    second.setGeometry(10, 10, 200, 100);
    second.show();
    EXPECT_EQ(TOverlayForm::top(), &second);
    EXPECT_FALSE(first.isVisible());
    // The new form takes over the geometry of the one it covers.
    EXPECT_EQ(second.geometry(), QRect(100, 100, 400, 300));

    second.setGeometry(150, 120, 500, 350);
    second.hide();
    EXPECT_EQ(TOverlayForm::top(), &first);
    EXPECT_TRUE(first.isVisible());
    // Moves made to the top form are handed back to the form below when it reappears.
    EXPECT_EQ(first.geometry(), QRect(150, 120, 500, 350));
    first.hide();
    EXPECT_EQ(TOverlayForm::top(), nullptr);
}

TEST(OverlayForm, APassingFormKeepsItsOwnPlaceAndTheOneBelowComesBackWhereItWas) {
    TOverlayForm first;
    first.setGeometry(100, 100, 400, 300);
    first.show();
    TOverlayForm second;
    second.set_pass(true);
    second.setGeometry(10, 10, 200, 100);
    second.show();
    EXPECT_FALSE(first.isVisible());
    // With set_pass the new form keeps its own geometry, and the covered form keeps its own too.
    EXPECT_EQ(second.geometry(), QRect(10, 10, 200, 100));
    second.hide();
    EXPECT_TRUE(first.isVisible());
    EXPECT_EQ(first.geometry(), QRect(100, 100, 400, 300));
}

// The host's main window: it holds the form and a line edit that counts what is typed in it.
struct Host {
    Host() {
        window.setCentralWidget(typed);
        window.show();
        window.activateWindow();
        typed->setFocus();
    }
    // A key as the window system delivers it, through the window, which a modal window blocks.
    QString type(Qt::Key key) {
        // Sent to the window handle rather than the widget, so Qt's modal blocking can drop it.
        QTest::keyClick(window.windowHandle(), key);
        return typed->text();
    }
    QMainWindow window;
    // Declared after window, so window exists when this initializer parents the edit to it.
    QLineEdit* typed = new QLineEdit(&window);
};

TEST(OverlayForm, ShowModalBlocksEveryOtherWindowUntilAResultAndGivesBackWhatItTook) {
    Host host;
    QWidget other;
    other.show();
    QWidget disabled_before;
    disabled_before.setEnabled(false);
    disabled_before.show();
    TOverlayBaseForm form(&host.window);
    // A zero timer fires inside ShowModal's loop, so these checks run while the form is modal.
    QTimer::singleShot(0, &form, [&] {
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        EXPECT_FALSE(other.isEnabled());
        EXPECT_EQ(host.type(Qt::Key_A), "") << "the host's window is blocked, though it holds the form";

        // A dialog of the form's goes over it and takes input; then the form is on top again.
        QDialog dialog(&form);
        auto* answer = new QLineEdit(&dialog);
        answer->setFocus();
        QTimer::singleShot(0, &dialog, [&] {
            QTest::keyClick(dialog.windowHandle(), Qt::Key_B);
            dialog.accept();
        });
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(answer->text(), "b");
        EXPECT_EQ(QApplication::activeModalWidget(), &form);
        EXPECT_EQ(host.type(Qt::Key_A), "");
        form.set_modal_result(6);
    });
    EXPECT_EQ(form.ShowModal(), 6);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_FALSE(disabled_before.isEnabled()) << "disabled by its owner, not by the form";
    EXPECT_EQ(host.type(Qt::Key_A), "a");

    QTimer::singleShot(0, &form, [&] { form.close(); });
    // Closing without a result gives 2.
    EXPECT_EQ(form.ShowModal(), 2);

    form.show();
    // ShowModal refuses a form that is already showing.
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
}

TEST(OverlayForm, NestedShowsAndAnErrorWhileShowingLeaveNoWindowBlocked) {
    Host host;
    QWidget other;
    other.show();
    TOverlayBaseForm outer(&host.window);
    TOverlayBaseForm inner(&host.window);
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [&] {
            EXPECT_FALSE(outer.isEnabled());
            EXPECT_EQ(host.type(Qt::Key_A), "");
            inner.set_modal_result(1);
        });
        EXPECT_EQ(inner.ShowModal(), 1);
        EXPECT_TRUE(outer.isEnabled());
        EXPECT_EQ(QApplication::activeModalWidget(), &outer);
        EXPECT_EQ(host.type(Qt::Key_A), "");
        // The exception leaves the timer handler and propagates out of outer.ShowModal; the checks
        // below show the form hidden and every window re-enabled.
        throw std::runtime_error("a handler failed");
    });
    EXPECT_THROW(outer.ShowModal(), std::runtime_error);
    EXPECT_FALSE(outer.isVisible());
    EXPECT_FALSE(outer.in_modal_loop());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(other.isEnabled());
    EXPECT_EQ(host.type(Qt::Key_A), "a");
}

}  // namespace
