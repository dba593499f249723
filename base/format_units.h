#pragma once
// Units of measure for lengths, areas and volumes shown to the user. Every value inside the
// system is in metres; a unit converts to and from metres and names itself after a number.
#include <array>
#include <cstdint>
#include <string>

#include "base/interfaced_object.h"
#include "base/named_object.h"

// What a value measures: 1 length, 2 area, 3 volume (the power of the unit's factor).
using TFormatExponent = uint8_t;

struct IFormatUnits : virtual INamedObject {
    static constexpr GUID iid = make_guid("{1EC26748-A7D6-421F-B0B3-1F2E34BBC5A0}");
    using Parent = INamedObject;
    // A quantity in this unit in metres (square or cubic metres for exponents 2 and 3).
    virtual double toBase(double value, TFormatExponent exponent) = 0;
    // A quantity in metres in this unit; a NaN or infinite result raises EZeroDivide.
    virtual double fromBase(double value, TFormatExponent exponent) = 0;
    // The text written after a number: " mm", " mm²", " sq in", or the inch mark alone.
    virtual std::string getSuffix(TFormatExponent exponent) = 0;
};

struct TUnitsRec {
    std::string urName;
    std::string urCaption;
    // Suffix patterns for exponents 1, 2 and 3; each holds one "%s" for the caption.
    std::array<std::string, 3> urFormats;
    double urFactor = 1.0;  // metres per unit
};

// The eight units in the order of the conversion manager's units list: mm, cm, dm, m, in, ft,
// the inch mark and the foot mark.
const std::array<TUnitsRec, 8>& units_table();

class CUnits : public CInterfacedObject, public virtual IFormatUnits {
public:
    explicit CUnits(TUnitsRec info) : _info(std::move(info)) {}

    std::string getName() override { return _info.urName; }
    std::string getCaption() override { return _info.urCaption; }
    double toBase(double value, TFormatExponent exponent) override;
    double fromBase(double value, TFormatExponent exponent) override;
    // Empty for an exponent outside 1..3.
    std::string getSuffix(TFormatExponent exponent) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IFormatUnits>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    const TUnitsRec _info;
};
