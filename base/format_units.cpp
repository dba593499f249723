#include "base/format_units.h"

#include "base/math_fpu.h"

namespace {

// Twelve inches in double arithmetic (one step below the double nearest 0.3048); lengths typed
// in feet and inches must meet exactly.
constexpr double kInch = 0.0254;
constexpr double kFoot = 12 * kInch;

// factor^exponent by repeated squaring, so that area and volume factors are the same products
// wherever they are formed.
double integer_power(double factor, unsigned exponent) {
    double result = 1.0;
    while (exponent > 0) {
        if (exponent & 1u) result *= factor;
        factor *= factor;
        exponent >>= 1;
    }
    return result;
}

}  // namespace

const std::array<TUnitsRec, 8>& units_table() {
    static const std::array<TUnitsRec, 8> table = {{
        {"mm", "mm", {" %s", " %s\u00B2", " %s\u00B3"}, 0.001},
        {"cm", "cm", {" %s", " %s\u00B2", " %s\u00B3"}, 0.01},
        {"dm", "dm", {" %s", " %s\u00B2", " %s\u00B3"}, 0.1},
        {"m", "m", {" %s", " %s\u00B2", " %s\u00B3"}, 1.0},
        {"in", "in", {" %s", " sq %s", " cu %s"}, kInch},
        {"ft", "ft", {" %s", " sq %s", " cu %s"}, kFoot},
        {"\"", "\"", {"%s", " sq%s", " cu%s"}, kInch},
        {"'", "'", {"%s", " sq%s", " cu%s"}, kFoot},
    }};
    return table;
}

double CUnits::toBase(double value, TFormatExponent exponent) {
    return value * integer_power(_info.urFactor, exponent);
}

double CUnits::fromBase(double value, TFormatExponent exponent) {
    return checked_quotient(value / integer_power(_info.urFactor, exponent));
}

std::string CUnits::getSuffix(TFormatExponent exponent) {
    if (exponent < 1 || exponent > 3) return {};
    std::string pattern = _info.urFormats[exponent - 1];
    auto at = pattern.find("%s");
    if (at != std::string::npos) pattern.replace(at, 2, _info.urCaption);
    return pattern;
}
