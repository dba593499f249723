/*
 * Writes numbers already in display units as decimal or binary-fraction text, and gives each
 * style's step. Both format paths first pass the value through PreRound so that binary noise does
 * not tip the final rounding. Each path then clamps the precision to what fixed-point text or a
 * 64-bit denominator can show.
 */
#include "base/format_styles.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/number_text.h"

namespace {

// Decimals that fixed-point text can show.
constexpr int32_t kMaxDecimals = 18;
// 2^30 is the largest power of two a positive 32-bit denominator holds.
constexpr int32_t kMaxBinaryPlaces = 30;

bool ends_with(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

double PreRound(double value, int32_t decimals) {
    if (!std::isfinite(value)) return value;
    // Places run from 3 to 18: decimals 2 gives 5, so 2.4999999999999996 is written 2.50000 and
    // read back as 2.5.
    int places = std::clamp(decimals, 0, kMaxDecimals - 3) + 3;
    const rt::FormatSettings& settings = rt::current_format_settings();
    double result = value;
    rt::try_str_to_float(rt::format_fixed(value, places, settings), result, settings);
    return result;
}

double CDecimal::getStep(bool coarse, int32_t precision) {
    int32_t decimals = std::clamp(precision, 0, kMaxDecimals);
    double power = 1;
    // Precision 2 gives power 100 and step 0.01; coarse gives 0.1.
    for (int32_t i = 0; i < decimals; ++i) power *= 10;  // exact up to 1e22
    double step = 1 / power;
    return coarse ? step * 10 : step;
}

std::string CDecimal::format(double value, TFormatFlags flags, int32_t precision) {
    int32_t decimals = std::clamp(precision, 0, kMaxDecimals);
    const rt::FormatSettings& settings = rt::current_format_settings();
    std::string text = rt::format_fixed(PreRound(value, decimals), decimals, settings);
    const std::string& separator = settings.decimal_separator;
    // Trailing zeros are cut only after a separator, so 100 keeps its zeros: 12.500 becomes 12.5
    // and 3.000 becomes 3.
    if (has_flag(flags, ffTruncate) && !separator.empty() && text.find(separator) != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (ends_with(text, separator)) text.resize(text.size() - separator.size());
        if (text.empty()) text = "0";
    }
    return text;
}

double CFractional::getStep(bool coarse, int32_t precision) {
    // A coarse step is one whole display unit at any precision; otherwise precision 4 gives 1/16 =
    // 0.0625.
    if (coarse) return 1;
    return 1.0 / static_cast<double>(int64_t{1} << std::clamp(precision, 0, kMaxBinaryPlaces));
}

std::string CFractional::format(double value, TFormatFlags flags, int32_t precision) {
    int32_t places = std::clamp(precision, 0, kMaxBinaryPlaces);
    const rt::FormatSettings& settings = rt::current_format_settings();
    if (places == 0) return rt::format_fixed(PreRound(value, 0), 0, settings);

    // The binary places count as decimals for the pre-rounding.
    double x = PreRound(value, places);
    if (!std::isfinite(x)) return rt::format_fixed(x, 0, settings);
    int64_t denominator = int64_t{1} << places;
    double whole = std::trunc(x);
    // The fraction keeps the sign of x; a fraction that rounds to a whole carries into the
    // whole part, for negative values as for positive ones.
    int64_t numerator = rt::round_half_even((x - whole) * static_cast<double>(denominator));
    double carry = 0;
    // With precision 4, 2.97 gives 0.97 × 16 = 15.52, rounded to 16, so the whole becomes 3 and
    // the fraction 0/16.
    if (numerator == denominator || numerator == -denominator) {
        carry = numerator > 0 ? 1 : -1;
        numerator = 0;
    }
    // Halves an even numerator and its denominator until the numerator is odd: 8/16 becomes 1/2.
    if (has_flag(flags, ffUpround))
        while (numerator != 0 && numerator % 2 == 0) {
            numerator /= 2;
            denominator /= 2;
        }
    double w = whole + carry;
    if (w == 0) w = 0;  // -0 shows as 0
    std::string whole_text = rt::format_fixed(w, 0, settings);
    // Without ffTruncate a zero fraction is kept, as in 3 0/16.
    if (has_flag(flags, ffTruncate) && numerator == 0) return whole_text;
    std::string fraction = rt::int_to_str(numerator) + "/" + rt::int_to_str(denominator);
    // A zero whole shows the fraction alone, sign included: -0.25 at precision 2 gives -1/4.
    return w == 0 ? fraction : whole_text + " " + fraction;
}
