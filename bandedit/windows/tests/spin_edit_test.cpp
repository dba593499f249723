// The spin edits driven by keyboard and mouse: steps and limits of whole, floating and length
// values, the character filter and validation.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <cmath>

#include "bandedit/windows/int_spin_edit.h"
#include "bandedit/windows/unit_spin_edit.h"
#include "platform/runtime/headless_ui.h"

namespace {

// Builds a format with the given number of decimals. With precision 1, one step of a unit edit is
// 0.1 mm, as the UnitSpinEdit tests below show.
ComPtr<IFormatSettings> millimetres(int precision) {
    auto format = make_object<CFormatSettings>("test", "test");
    format->setUnits("mm");
    format->setStyle("decimal");
    format->setPrecision(precision);
    return format;
}

// A whole-number edit with limits 0..100 and the given increment, focused.
struct IntEdit {
    // The edit is shown, activated and focused because key clicks and wheel events act only on the
    // focused edit.
    explicit IntEdit(int32_t increment = 5) {
        edit.limits().set_min_value(0);
        edit.limits().set_max_value(100);
        edit.set_increment(increment);
        edit.show();
        edit.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&edit));
        edit.setFocus();
    }
    TIntSpinEdit edit;
};

TEST(IntSpinEdit, StepsStayOnMultiplesOfTheIncrementAndInsideTheRange) {
    struct Case {
        const char* shown;
        Qt::Key key;
        const char* after;
    } cases[] = {
        {"7", Qt::Key_Up, "10"},     {"7", Qt::Key_Down, "0"},        // 7 - 5 = 2, toward zero 0
        {"98", Qt::Key_Up, "100"},   {"100", Qt::Key_Up, "100"},      // 105 would leave the range
        {"7", Qt::Key_PageUp, "10"}, {"-3", Qt::Key_Up, "5"},         // read as 0, the minimum
    };
    // A fresh edit for each case keeps one case's text or focus from leaking into the next. The
    // message names the failing case by its text and key code.
    for (const Case& c : cases) {
        IntEdit e;
        e.edit.setText(c.shown);
        QTest::keyClick(&e.edit, c.key);
        EXPECT_EQ(e.edit.text().toStdString(), c.after) << c.shown << " key " << c.key;
    }
}

TEST(IntSpinEdit, TextThatIsNoNumberReadsAsTheDefaultBroughtIntoRange) {
    IntEdit e;
    e.edit.setText("abc");
    e.edit.set_default_value(3);
    EXPECT_EQ(e.edit.value(), 3);
    e.edit.set_default_value(300);
    EXPECT_EQ(e.edit.value(), 100);
    EXPECT_FALSE(e.edit.isValidValue());
    // Enter puts the text in order and selects it.
    QTest::keyClick(&e.edit, Qt::Key_Return);
    EXPECT_EQ(e.edit.text(), "100");
    EXPECT_EQ(e.edit.selectedText(), "100");
}

TEST(IntSpinEdit, InvertedLimitsAndAZeroIncrementAreRefused) {
    // Messages are recorded instead of shown, so the error that the key press raises can be
    // counted below.
    auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped{ui};
    IntEdit e;
    EXPECT_THROW(e.edit.set_increment(0), EConvertError);
    // A maximum of -1 below the minimum of 0 makes every read, write and step throw.
    e.edit.limits().set_max_value(-1);
    EXPECT_THROW(e.edit.value(), EInvertedMinMax);
    EXPECT_THROW(e.edit.set_value(4), EInvertedMinMax);
    EXPECT_THROW(e.edit.step(true, false), EInvertedMinMax);
    // From the keyboard the error is shown, not thrown through the toolkit.
    QTest::keyClick(&e.edit, Qt::Key_Up);
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].icon, rt::MessageIcon::error);
}

TEST(IntSpinEdit, TypingPassesOnlyWhatTheEditTakes) {
    IntEdit e;
    // The filter drops the letter but keeps the digits and the minus sign.
    QTest::keyClicks(&e.edit, "1a-2");
    EXPECT_EQ(e.edit.text(), "1-2");
    e.edit.set_editor_enabled(false);
    QTest::keyClicks(&e.edit, "3");
    QTest::keyClick(&e.edit, Qt::Key_Backspace);
    EXPECT_EQ(e.edit.text(), "1-2");
    // The text "1-2" still steps onto 5, the next multiple of the increment.
    QTest::keyClick(&e.edit, Qt::Key_Up);  // stepping still works
    EXPECT_EQ(e.edit.text(), "5");
    e.edit.setReadOnly(true);
    QTest::keyClick(&e.edit, Qt::Key_Up);
    EXPECT_EQ(e.edit.text(), "5");
}

TEST(IntSpinEdit, TheWheelStepsOnlyAFocusedEdit) {
    IntEdit e(1);
    e.edit.setText("7");
    // An angle delta of 120 is one wheel notch, which is one step of 1, so 7 becomes 8.
    QWheelEvent up({5, 5}, e.edit.mapToGlobal(QPointF(5, 5)), {}, {0, 120}, Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(&e.edit, &up);
    EXPECT_EQ(e.edit.text(), "8");
    e.edit.clearFocus();
    QApplication::sendEvent(&e.edit, &up);
    EXPECT_EQ(e.edit.text(), "8");
}

// Each button click is one step of 1, so 50 goes to 51 and then back down to 49.
TEST(SpinButton, ButtonsClickOnceAndTheSliderOncePerPixel) {
    IntEdit e(1);
    e.edit.setText("50");
    TSpinButton* spin = e.edit.button();
    QTest::mouseClick(spin->up_button(), Qt::LeftButton);
    EXPECT_EQ(e.edit.text(), "51");
    QTest::mouseClick(spin->down_button(), Qt::LeftButton);
    QTest::mouseClick(spin->down_button(), Qt::LeftButton);
    EXPECT_EQ(e.edit.text(), "49");

    spin->resize(12, 17);  // the slider is the middle row, y = 8
    QSignalSpy ups(spin, &TSpinButton::up_click), downs(spin, &TSpinButton::down_click);
    auto send = [&](QEvent::Type type, int y, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(4, y), spin->mapToGlobal(QPointF(4, y)), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(spin, &event);
    };
    // The mouse is pressed on the slider row and dragged from y = 8 to y = 3, which is 5 pixels
    // up. That gives 5 up clicks and takes 49 to 54. The button is no longer shown pressed after
    // the release.
    send(QEvent::MouseButtonPress, 8, Qt::LeftButton);
    send(QEvent::MouseMove, 3, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, 3, Qt::NoButton);
    EXPECT_EQ(ups.count(), 5);
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(e.edit.text(), "54");
    EXPECT_FALSE(spin->up_button()->isDown());
}

// A length edit in millimetres with one decimal; lengths are metres.
struct UnitEdit {
    // Only a minimum is set here; HasNoMaximumUnlessOneIsSet relies on there being no maximum.
    UnitEdit() {
        edit.set_format_settings(format);
        edit.limits().set_min_value(0);
        edit.show();
        edit.setFocus();
    }
    ComPtr<IFormatSettings> format = millimetres(1);
    TUnitSpinEdit edit;
};

TEST(UnitSpinEdit, StepsAreTheSmallestShownDigitAndStopAtZero) {
    UnitEdit e;
    // 0.0123 m is shown as 12.3 mm. Up adds 0.1 mm. PageDown takes ten steps (1 mm) and lands on a
    // whole millimetre: 12.4 goes to 11, not 11.4.
    e.edit.set_value(0.0123);
    EXPECT_EQ(e.edit.text(), "12.3 mm");
    QTest::keyClick(&e.edit, Qt::Key_Up);
    EXPECT_NEAR(e.edit.value(), 0.0124, 1e-12);
    QTest::keyClick(&e.edit, Qt::Key_PageDown);  // ten steps, onto a multiple of them
    EXPECT_NEAR(e.edit.value(), 0.011, 1e-12);
    EXPECT_EQ(e.edit.text(), "11 mm");

    // 0.15 mm needs two steps to reach zero. The two extra Down presses show that zero stops it.
    e.edit.set_value(0.00015);
    for (int i = 0; i < 4; ++i) QTest::keyClick(&e.edit, Qt::Key_Down);
    EXPECT_EQ(e.edit.value(), 0);
    EXPECT_EQ(e.edit.text(), "0 mm");
}

TEST(UnitSpinEdit, HasNoMaximumUnlessOneIsSet) {
    UnitEdit e;
    e.edit.set_value(2.5);
    EXPECT_EQ(e.edit.value(), 2.5);
    // Setting a maximum of 1 m clamps the stored 2.5 m when it is read.
    e.edit.limits().set_max_value(1);
    EXPECT_EQ(e.edit.value(), 1);
}

TEST(UnitSpinEdit, TypedTextIsReadInTheUnitsAndAChangedFormatShowsTheValueAgain) {
    UnitEdit e;
    e.edit.set_value(0.002);
    e.edit.selectAll();
    // The typed "2.54" is read in the format's millimetres, which gives 0.00254 m.
    QTest::keyClicks(&e.edit, "2.54");
    EXPECT_NEAR(e.edit.value(), 0.00254, 1e-12);
    QTest::keyClicks(&e.edit, "x");  // every character may be typed
    EXPECT_EQ(e.edit.text(), "2.54x");
    EXPECT_FALSE(e.edit.isValidValue());
    // Return rewrites the text in the format, so the stray letter goes and the text is valid
    // again.
    QTest::keyClick(&e.edit, Qt::Key_Return);
    EXPECT_TRUE(e.edit.isValidValue());

    e.edit.set_value(0.0254);
    // With the units changed to inches, 0.0254 m shows as "1 in". One step is then 0.1 in, so Up
    // gives 1.1 in.
    e.format->setUnits("in");
    EXPECT_EQ(e.edit.text(), "1 in");
    EXPECT_EQ(e.edit.value(), 0.0254);  // the value shown stays exact
    QTest::keyClick(&e.edit, Qt::Key_Up);
    EXPECT_NEAR(e.edit.value(), 0.0254 * 1.1, 1e-12);
}

}  // namespace
