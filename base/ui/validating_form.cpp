/*
 * Validates a form by a depth-first walk over its widgets that asks each enabled IValidateData
 * control, stopping at the first refusal. ValidateData and ValidateLeave differ only in the
 * question asked, and the balloon variants supply a UI that focuses and marks the failing control.
 */
#include "base/ui/validating_form.h"

#include <functional>

namespace {

// Asks every enabled control below root that offers IValidateData; a valid control's children
// are asked after it.
bool walk(QWidget* root, const std::function<bool(IValidateData&)>& ask) {
    // A disabled widget ends its branch: neither it nor any child is asked.
    if (!root->isEnabled()) return true;
    if (auto* data = qobject_cast<IValidateData*>(root); data && !ask(*data)) return false;
    // Child windows, such as the balloon parented to the form, are not walked.
    for (QObject* child : root->children())
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow() && !walk(widget, ask))
            return false;
    return true;
}

ComPtr<IValidateUI> or_dummy(IValidateUI* ui) {
    if (ui) return ui;
    return make_object<TDummyValidateUI>();
}

}  // namespace

TValidatingForm::TValidatingForm(QWidget* parent) : TEasyForm(parent) {}

bool TValidatingForm::ValidateData(IValidateUI* ui) {
    const ComPtr<IValidateUI> shown = or_dummy(ui);
    return walk(this, [&](IValidateData& data) { return data.validate(shown.get()); });
}

bool TValidatingForm::ValidateLeave(QWidget* leaving, IValidateUI* ui) {
    const ComPtr<IValidateUI> shown = or_dummy(ui);
    return walk(this, [&](IValidateData& data) { return data.validateLeave(leaving, shown.get()); });
}

bool TValidatingForm::IsFormDataValid() { return ValidateData(NewBalloonValidateUI(true).get()); }

bool TValidatingForm::CanLeaveControl(QWidget* control) {
    return ValidateLeave(control, NewBalloonValidateUI(true).get());
}
