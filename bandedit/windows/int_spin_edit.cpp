/*
 * Converts between text and whole numbers with the runtime's conversions. Text that is not a
 * 32-bit number reads as the default value, and every result is clamped to the limits.
 */
#include "bandedit/windows/int_spin_edit.h"

#include <limits>

#include "platform/runtime/float_text.h"
#include "platform/runtime/number_parse.h"

namespace {

QString int_text(int64_t value) { return QString::fromStdString(rt::int_to_str(value)); }

}  // namespace

TIntSpinEdit::TIntSpinEdit(QWidget* parent) : TCustomSpinEdit(parent) {}

void TIntSpinEdit::set_increment(int32_t increment) {
    if (increment == 0) throw EConvertError("The increment of a spin edit must not be 0.");
    _increment = increment;
}

int32_t TIntSpinEdit::value() const {
    int64_t parsed;
    const bool whole = rt::try_str_to_int(text().toStdString(), parsed) &&
                       parsed >= std::numeric_limits<int32_t>::min() && parsed <= std::numeric_limits<int32_t>::max();
    return _limits.clamp(whole ? static_cast<int32_t>(parsed) : _defaultValue);
}

void TIntSpinEdit::set_value(int32_t value) { setText(int_text(_limits.clamp(value))); }

void TIntSpinEdit::step_by(int64_t delta) {
    // Whole multiples of the increment, rounded toward zero; out of range it stays.
    const int64_t stepped = (value() + delta) / _increment * _increment;
    if (stepped >= std::numeric_limits<int32_t>::min() && stepped <= std::numeric_limits<int32_t>::max() &&
        _limits.clamp(static_cast<int32_t>(stepped)) == stepped)
        set_value(static_cast<int32_t>(stepped));
}

void TIntSpinEdit::incrementValue(bool paging) {
    step_by(_increment);
    TCustomSpinEdit::incrementValue(paging);
}

void TIntSpinEdit::decrementValue(bool paging) {
    // Negating in 64 bits keeps the smallest 32-bit increment from overflowing.
    step_by(-int64_t{_increment});
    TCustomSpinEdit::decrementValue(paging);
}

void TIntSpinEdit::validateValue() { set_value(value()); }

// The text is valid only if it is exactly the text the edit would write for the value it reads as,
// so text that clamping or reformatting would change fails.
bool TIntSpinEdit::isValidValue() { return text() == int_text(value()); }
