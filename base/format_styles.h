#pragma once
// Number styles: decimal fractions ("12.5") and binary fractions ("1 1/2"). A style writes a
// number that is already in display units, and knows the smallest step of a precision.
#include <cstdint>
#include <string>

#include "base/interfaced_object.h"
#include "base/named_object.h"

enum TFormatFlag : uint8_t { ffUnits = 0, ffTruncate = 1, ffUpround = 2 };
// A set of TFormatFlag in one byte: bit 0 ffUnits, bit 1 ffTruncate, bit 2 ffUpround.
using TFormatFlags = uint8_t;

constexpr TFormatFlags flag_bit(TFormatFlag flag) { return static_cast<TFormatFlags>(1u << flag); }
constexpr bool has_flag(TFormatFlags flags, TFormatFlag flag) { return (flags & flag_bit(flag)) != 0; }
inline constexpr TFormatFlags ffAll = 7;

struct IFormatStyle : virtual INamedObject {
    static constexpr GUID iid = make_guid("{632D98A3-73BF-4177-A5F3-41AF50ACC9F5}");
    using Parent = INamedObject;
    // The smallest step at this precision in display units; coarse gives a larger one.
    // A step that is not finite raises EZeroDivide.
    virtual double getStep(bool coarse, int32_t precision) = 0;
    // The text of a value in display units, without suffix.
    virtual std::string format(double value, TFormatFlags flags, int32_t precision) = 0;
};

// value rounded to decimals + 3 places through its text, which removes binary noise before the
// final rounding (2.4999999999999996 becomes 2.5).
double PreRound(double value, int32_t decimals);

// What both styles share: reference counting and the interfaces they answer.
class CFormatStyleObject : public CInterfacedObject, public virtual IFormatStyle {
protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IFormatStyle>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Decimal fraction; precision is the number of decimals (used within 0..18).
class CDecimal : public CFormatStyleObject {
public:
    std::string getName() override { return "decimal"; }
    std::string getCaption() override { return "decimal"; }
    double getStep(bool coarse, int32_t precision) override;
    std::string format(double value, TFormatFlags flags, int32_t precision) override;
};

// Binary fraction; precision is the exponent of two of the finest denominator (4: sixteenths,
// used within 0..30).
class CFractional : public CFormatStyleObject {
public:
    std::string getName() override { return "fractional"; }
    std::string getCaption() override { return "fractional"; }
    double getStep(bool coarse, int32_t precision) override;
    std::string format(double value, TFormatFlags flags, int32_t precision) override;
};
