/*
 * Steps and clamps floating values through the limits. The descendant's text_to_value and
 * value_to_text turn the text into a value and back.
 */
#include "bandedit/windows/float_spin_edit.h"

#include <cmath>

#include "platform/runtime/format_settings.h"

TAbstractFloatSpinEdit::TAbstractFloatSpinEdit(QWidget* parent) : TCustomSpinEdit(parent) {}

void TAbstractFloatSpinEdit::set_increment(double increment) {
    if (increment == 0 || !std::isfinite(increment))
        throw EConvertError("The increment of a spin edit must be a number other than 0.");
    _increment = increment;
}

double TAbstractFloatSpinEdit::value() { return _limits.clamp(text_to_value()); }

void TAbstractFloatSpinEdit::set_value(double value) { value_to_text(_limits.clamp(value)); }

double TAbstractFloatSpinEdit::step_size(bool paging) { return paging ? _increment * 10 : _increment; }

void TAbstractFloatSpinEdit::step_by(double direction, bool paging) {
    const double step = step_size(paging);
    // step_size is virtual, so its result is checked again here; a zero or non-finite step leaves
    // the value as it is.
    if (step == 0 || !std::isfinite(step)) return;
    // Example: value 2.3, increment 0.5, stepping up: (2.3 + 0.5) / 0.5 = 5.6 rounds to 6, giving
    // 3.0, which set_value then clamps.
    set_value(step * std::nearbyint((value() + direction * step) / step));
}

void TAbstractFloatSpinEdit::incrementValue(bool paging) {
    step_by(1, paging);
    TCustomSpinEdit::incrementValue(paging);
}

void TAbstractFloatSpinEdit::decrementValue(bool paging) {
    step_by(-1, paging);
    TCustomSpinEdit::decrementValue(paging);
}

// Writing the value back clamps it and rewrites the text through value_to_text.
void TAbstractFloatSpinEdit::validateValue() { set_value(value()); }

bool TAbstractFloatSpinEdit::accepts(QChar c) const {
    return TCustomSpinEdit::accepts(c) ||
           QString::fromStdString(rt::current_format_settings().decimal_separator).contains(c);
}
