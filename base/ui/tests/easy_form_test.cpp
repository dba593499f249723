/*
 * Checks the keyboard rules of TEasyForm on KeyboardForm, which counts button clicks and the line
 * edit's returnPressed. Each test shows and activates the form, sends keys with QTest and checks
 * focus, counters and text. Enter moves on or presses a focused button, Ctrl+Enter presses the
 * default button, Escape clicks Cancel, a locked control keeps the focus, and a paste arrives as
 * one line.
 */
#include "base/ui/easy_form.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// name, a line edit, a check box, a memo, and the buttons "Apply" (plain), "OK" (default) and
// "Cancel"; each button counts its clicks.
class KeyboardForm : public TEasyForm {
public:
    // with_default false leaves the form without a default button.
    explicit KeyboardForm(bool with_default = true) {
        auto* layout = new QVBoxLayout(this);
        name = add<QLineEdit>(layout, "name");
        flag = add<QCheckBox>(layout, "flag");
        memo = add<QPlainTextEdit>(layout, "memo");
        apply = add<QPushButton>(layout, "apply");
        ok = add<QPushButton>(layout, "ok");
        cancel = add<QPushButton>(layout, "cancel");
        if (with_default) make_default_button(ok);
        make_cancel_button(cancel);
        // Each lambda captures its own button, so a click raises only that button's entry; the map
        // reads 0 for a button never clicked.
        for (auto* b : {apply, ok, cancel}) connect(b, &QPushButton::clicked, this, [this, b] { ++clicks[b]; });
        connect(name, &QLineEdit::returnPressed, this, [this] { ++stored; });
    }
    // Refuses only the control stored in locked; while locked is null every control may be left.
    bool CanLeaveControl(QWidget* control) override { return !locked || control != locked; }

    template <class W>
    W* add(QVBoxLayout* layout, const char* name) {
        auto* w = new W(this);
        w->setObjectName(name);
        layout->addWidget(w);
        return w;
    }

    QLineEdit* name;
    QCheckBox* flag;
    QPlainTextEdit* memo;
    QPushButton *apply, *ok, *cancel;
    QWidget* locked = nullptr;
    std::map<QPushButton*, int> clicks;
    int stored = 0;
};

class EasyForm : public ::testing::Test {
protected:
    void show(KeyboardForm& form) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    static void press(QWidget* at, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(at, key, modifiers);
    }
};

TEST_F(EasyForm, EnterStoresALineEditAndMovesOnButStaysInAMemoAndPressesAFocusedButton) {
    KeyboardForm form;
    show(form);
    form.name->setFocus();
    press(form.name, Qt::Key_Return);
    EXPECT_EQ(form.stored, 1);
    EXPECT_EQ(QApplication::focusWidget(), form.flag);
    // Key_Enter is the keypad key; on the check box it moves the focus on without toggling it.
    press(form.flag, Qt::Key_Enter);
    EXPECT_EQ(QApplication::focusWidget(), form.memo);
    EXPECT_FALSE(form.flag->isChecked());

    press(form.memo, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.memo);
    // In the memo Return is ordinary input: it adds a line break and the focus stays.
    EXPECT_EQ(form.memo->toPlainText(), "\n");

    form.apply->setFocus();
    // Return on a focused plain button clicks that button, not the default OK, and the form stays
    // open.
    press(form.apply, Qt::Key_Return);
    EXPECT_EQ(form.clicks[form.apply], 1);
    EXPECT_EQ(form.clicks[form.ok], 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(EasyForm, CtrlEnterPressesTheDefaultButtonFromAnyControlEvenWhenAnotherButtonHasTheFocus) {
    KeyboardForm form;
    show(form);
    for (QWidget* from : std::initializer_list<QWidget*>{form.name, form.memo, form.cancel}) {
        from->setFocus();
        press(from, Qt::Key_Return, Qt::ControlModifier);
    }
    EXPECT_EQ(form.clicks[form.ok], 3);
    EXPECT_EQ(form.clicks[form.cancel], 0);
    // Ctrl+Return in the memo presses OK instead of inserting a line break.
    EXPECT_EQ(form.memo->toPlainText(), "");
}

TEST_F(EasyForm, CtrlEnterWithoutADefaultButtonDoesNothing) {
    KeyboardForm form(false);
    show(form);
    form.name->setFocus();
    press(form.name, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(form.clicks[form.ok] + form.clicks[form.cancel] + form.clicks[form.apply], 0);
    EXPECT_EQ(QApplication::focusWidget(), form.name);
}

TEST_F(EasyForm, AControlThatMayNotBeLeftKeepsEnterAndCtrlEnter) {
    KeyboardForm form;
    show(form);
    // From here CanLeaveControl refuses the name field, so neither Return nor Ctrl+Return may take
    // the focus away or press OK.
    form.locked = form.name;
    form.name->setFocus();
    press(form.name, Qt::Key_Return);
    press(form.name, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), form.name);
    EXPECT_EQ(form.clicks[form.ok], 0);
}

TEST_F(EasyForm, EnterWithNothingFocusedFocusesTheFirstTabStop) {
    KeyboardForm form;
    show(form);
    // Clears the focus so the form has none; Return sent to the form itself then lands on name,
    // the first widget in tab order.
    if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
    ASSERT_EQ(form.focusWidget(), nullptr);
    press(&form, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form.name);
}

TEST_F(EasyForm, EscapeRunsTheCancelButtonsHandlerInsteadOfRejecting) {
    KeyboardForm form;
    show(form);
    int rejected = 0;
    QObject::connect(&form, &QDialog::rejected, [&] { ++rejected; });
    form.name->setFocus();
    press(form.name, Qt::Key_Escape);
    EXPECT_EQ(form.clicks[form.cancel], 1);
    EXPECT_EQ(rejected, 0);  // the handler decides what Cancel does
    EXPECT_TRUE(form.isVisible());

    form.cancel->setEnabled(false);
    press(form.name, Qt::Key_Escape);
    EXPECT_EQ(form.clicks[form.cancel], 1);
    EXPECT_EQ(rejected, 0);
}

// What a paste brings is what could be typed: line breaks (CR LF as one), tabs and other control
// characters become blanks before the field takes the text or tells of the edit; also in a line
// edit made after the form showed (a table's cell editor). A field with a validator of its own
// keeps it.
TEST_F(EasyForm, ALineEditTakesAPasteAsOneLine) {
    KeyboardForm form;
    auto* digits = new QIntValidator(&form);
    form.name->setValidator(digits);
    show(form);
    EXPECT_EQ(form.name->validator(), digits);

    // Added after show, like a cell editor made on demand; the cast holds because the constructor
    // gave the form a QVBoxLayout.
    auto* later = form.add<QLineEdit>(static_cast<QVBoxLayout*>(form.layout()), "later");
    later->show();
    QStringList edited;
    QObject::connect(later, &QLineEdit::textEdited, [&](const QString& text) { edited << text; });
    later->setText("[]");
    later->setFocus();
    later->setCursorPosition(1);
    QApplication::clipboard()->setText("Hinge\r\nplate\tx\n\u2028y\r");
    press(later, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(later->text(), "[Hinge plate x  y ]");
    // Trace: the clipboard holds 12 letters and five breaks (CR LF, tab, LF, U+2028, CR), each
    // turned into one blank, so 17 characters go in at position 1 and the cursor ends at 1 + 17 =
    // 18.
    EXPECT_EQ(later->cursorPosition(), 18);
    // textEdited fires once, with the cleaned text, not once per line or with the raw clipboard.
    EXPECT_EQ(edited, QStringList{"[Hinge plate x  y ]"});
}

}  // namespace
