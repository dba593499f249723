#pragma once
// A spin edit of whole numbers. A step adds the increment and keeps the value on a multiple of
// it (rounded toward zero); a step that would leave the range changes nothing.
#include <cstdint>

#include "bandedit/windows/custom_spin_edit.h"
#include "bandedit/windows/spin_limits.h"

class TIntSpinEdit : public TCustomSpinEdit {
    Q_OBJECT
public:
    explicit TIntSpinEdit(QWidget* parent = nullptr);

    TSpinLimits<int32_t>& limits() { return _limits; }
    int32_t default_value() const { return _defaultValue; }
    // What a text that is no whole number reads as (brought into range).
    void set_default_value(int32_t value) { _defaultValue = value; }
    int32_t increment() const { return _increment; }
    // An increment of 0 would make no step at all: it raises EConvertError.
    void set_increment(int32_t increment);

    int32_t value() const;
    void set_value(int32_t value);

    bool isValidValue() override;

protected:
    void incrementValue(bool paging) override;
    void decrementValue(bool paging) override;
    void validateValue() override;

private:
    void step_by(int64_t delta);

    TSpinLimits<int32_t> _limits;
    int32_t _defaultValue = 0;
    int32_t _increment = 1;
};
