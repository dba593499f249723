#pragma once
// The range of a spin edit's value. A limit applies only once it is set, so an edit that is given
// a minimum alone has no maximum.
#include "platform/runtime/exception.h"

// A value was read, written or stepped while the maximum was below the minimum.
class EInvertedMinMax : public Exception {
public:
    EInvertedMinMax() : Exception("The maximum of the value is below its minimum.") {}
};

template <class T>
class TSpinLimits {
public:
    T min_value() const { return _min; }
    T max_value() const { return _max; }
    bool use_min_value() const { return _use_min; }
    bool use_max_value() const { return _use_max; }
    void set_min_value(T value) {
        _min = value;
        _use_min = true;
    }
    void set_max_value(T value) {
        _max = value;
        _use_max = true;
    }
    void set_use_min_value(bool use) { _use_min = use; }
    void set_use_max_value(bool use) { _use_max = use; }

    // The value brought into range.
    T clamp(T value) const {
        if (_use_min && _use_max && _max < _min) throw EInvertedMinMax();
        if (_use_max && value > _max) value = _max;
        if (_use_min && value < _min) value = _min;
        return value;
    }

private:
    T _min{};
    T _max{};
    bool _use_min = false;
    bool _use_max = false;
};
