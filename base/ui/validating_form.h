#pragma once
// A TEasyForm that can check its controls: every enabled control that offers IValidateData is
// asked, depth first in child order; the walk stops at the first refusal, which the control
// shows through the IValidateUI it is given. A disabled control is never asked: the user cannot
// change its value, so it must not keep the dialog from closing. While a control refuses to be
// left, Enter and Ctrl+Enter stay on it.
#include "base/ui/easy_form.h"
#include "base/ui/validate_ui.h"

class TValidatingForm : public TEasyForm {
    Q_OBJECT
public:
    explicit TValidatingForm(QWidget* parent = nullptr);

    // True when every control is valid; nil ui shows nothing.
    bool ValidateData(IValidateUI* ui);
    // True when every control lets the focus leave `leaving`.
    bool ValidateLeave(QWidget* leaving, IValidateUI* ui);
    // ValidateData with a balloon at the control in error, which gets the focus.
    bool IsFormDataValid();
    bool CanLeaveControl(QWidget* control) override;
};
