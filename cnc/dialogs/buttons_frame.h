#pragma once
// The OK/Cancel strip at the bottom of a dialog: "OK" is the default button (Ctrl+Enter) and
// closes with 1; "Cancel" answers Escape, sets `cancel` and closes with 2.
#include <QFrame>

class QPushButton;

class TButtonsFrame : public QFrame {
    Q_OBJECT
public:
    explicit TButtonsFrame(QWidget* parent = nullptr);

    QWidget* panel_buttons;
    QPushButton* button_ok;
    QPushButton* button_cancel;
    // Set by the Cancel button and never cleared.
    bool cancel = false;

private:
    void button_cancelClick() { cancel = true; }
};
