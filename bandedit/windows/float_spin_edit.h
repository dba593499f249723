#pragma once
// A spin edit of floating values whose text conversion a descendant supplies. A step moves the
// value by the step size to the nearest multiple of it (ties to even), brought into range.
#include "bandedit/windows/custom_spin_edit.h"
#include "bandedit/windows/spin_limits.h"

class TAbstractFloatSpinEdit : public TCustomSpinEdit {
    Q_OBJECT
public:
    explicit TAbstractFloatSpinEdit(QWidget* parent = nullptr);

    TSpinLimits<double>& limits() { return _limits; }
    double default_value() const { return _defaultValue; }
    void set_default_value(double value) { _defaultValue = value; }
    double increment() const { return _increment; }
    // An increment that is 0 or not finite would make no step: it raises EConvertError.
    void set_increment(double increment);

    double value();
    void set_value(double value);

protected:
    // The value the text stands for, and showing a value as text.
    virtual double text_to_value() = 0;
    virtual void value_to_text(double value) = 0;
    // One step; ten increments when paging.
    virtual double step_size(bool paging);

    void incrementValue(bool paging) override;
    void decrementValue(bool paging) override;
    void validateValue() override;
    // The digits, the signs and the user's decimal separator.
    bool accepts(QChar c) const override;

private:
    void step_by(double direction, bool paging);

    TSpinLimits<double> _limits;
    double _defaultValue = 0;
    double _increment = 1;
};
