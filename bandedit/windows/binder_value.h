#pragma once
// The values a data binder moves between objects and controls: one of a text, a whole number, a
// Boolean or a floating value, or empty. Floating values are equal within a relative 1E-15, and
// an empty value equals nothing, not even another empty one.
#include <cstdint>
#include <string>

#include "platform/runtime/exception.h"

enum TValueKind : uint8_t { vk_empty, vk_string, vk_integer, vk_boolean, vk_extended };

// A value read as a kind it is not of.
class EValueKind : public Exception {
public:
    EValueKind() : Exception("The value is not of the kind the control shows.") {}
};

struct TValue {
    TValueKind _kind = vk_empty;
    std::string _string;
    int32_t _integer = 0;
    bool _boolean = false;
    double _extended = 0;

    TValue() = default;
    TValue(std::string value) : _kind(vk_string), _string(std::move(value)) {}
    TValue(const char* value) : TValue(std::string(value)) {}
    TValue(int32_t value) : _kind(vk_integer), _integer(value) {}
    TValue(bool value) : _kind(vk_boolean), _boolean(value) {}
    TValue(double value) : _kind(vk_extended), _extended(value) {}

    bool empty() const { return _kind == vk_empty; }
    // Each raises EValueKind for a value of another kind.
    const std::string& as_string() const;
    int32_t as_integer() const;
    bool as_boolean() const;
    double as_extended() const;
};

bool operator==(const TValue& a, const TValue& b);

// The values one control received from all objects: none yet, one they all agree on, or mixed
// (an empty value once they differ).
struct TValueEntry {
    bool _empty = true;
    TValue _value;

    static TValueEntry clear() { return {}; }
    void append(const TValue& value);
};
