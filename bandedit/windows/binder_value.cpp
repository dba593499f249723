/*
 * Gives TValue kind-checked access and an equality test, and lets TValueEntry merge the values
 * read from many objects into the one value a control shows.
 */
#include "bandedit/windows/binder_value.h"

#include "base/tolerant_equal.h"

namespace {

const TValue& checked(const TValue& value, TValueKind kind) {
    // Every as_ accessor passes through this check, so reading a value as the wrong kind raises
    // EValueKind instead of returning an unused field.
    if (value._kind != kind) throw EValueKind();
    return value;
}

}  // namespace

const std::string& TValue::as_string() const { return checked(*this, vk_string)._string; }
int32_t TValue::as_integer() const { return checked(*this, vk_integer)._integer; }
bool TValue::as_boolean() const { return checked(*this, vk_boolean)._boolean; }
double TValue::as_extended() const { return checked(*this, vk_extended)._extended; }

bool operator==(const TValue& a, const TValue& b) {
    if (a._kind != b._kind) return false;
    switch (a._kind) {
        case vk_string: return a._string == b._string;
        case vk_integer: return a._integer == b._integer;
        case vk_boolean: return a._boolean == b._boolean;
        case vk_extended: return tolerant_equal(a._extended, b._extended, 1e-15);
        // Empty never equals anything, so in TValueEntry::append an incoming empty value makes the
        // entry mixed.
        case vk_empty: return false;
    }
    return false;
}

void TValueEntry::append(const TValue& value) {
    if (_empty) {
        _empty = false;
        _value = value;
    } else if (!(value == _value)) {
        _value = TValue();
    }
}
