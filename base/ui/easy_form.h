#pragma once
// Base of the data-entry dialogs: the keyboard works the same in every one of them.
//
//   Enter       stores the value (a line edit emits returnPressed / editingFinished, which the
//               frames take as "store") and moves the focus to the next tab stop; on a push
//               button it presses that button; a control that wants Enter itself (an editable
//               memo) keeps it. Without a focused control it focuses the first tab stop.
//   Ctrl+Enter  presses the default button (the first found depth first), from any control.
//   Escape      presses the Cancel button (its clicked handler runs, as with the mouse); only
//               a dialog without one is rejected directly.
//
// When it first shows, the dialog is fitted to the screen's free area (fit_to_screen). Its line
// edits take no line break from a paste (keep_single_line).
//
// A descendant decides whether the focus may leave a control (CanLeaveControl); while it may
// not, Enter and Ctrl+Enter do nothing. Mark buttons with make_default_button and
// make_cancel_button:
//
//   auto* ok = new QPushButton("OK", panel);
//   TEasyForm::make_default_button(ok);
//   auto* cancel = new QPushButton("Cancel", panel);
//   TEasyForm::make_cancel_button(cancel);
#include <QDialog>

class QAbstractButton;
class QPushButton;

class TEasyForm : public QDialog {
    Q_OBJECT
public:
    explicit TEasyForm(QWidget* parent = nullptr);
    ~TEasyForm() override;

    // The button's Default property: the one Ctrl+Enter (and Enter off a push button's focus
    // when nothing else takes it) presses.
    static void make_default_button(QPushButton* button);
    // The button that Escape presses.
    static void make_cancel_button(QAbstractButton* button);

    // A push button whose Default property is set.
    virtual bool IsDefaultButton(QWidget* control);
    // Whether the focus may leave the control (nil: no control has it).
    virtual bool CanLeaveControl(QWidget* control);
    // Clicks the first default button, depth first from the form in child order; false when
    // there is none.
    virtual bool ClickDefaultButton();
    // Clicks the Cancel button found the same way; false when there is none.
    bool ClickCancelButton();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Enter on a control: move on, or leave the key to the focused push button / the dialog.
    void enter_pressed(QKeyEvent* event);

    bool _fitted = false;  // to the screen, when first shown
};
