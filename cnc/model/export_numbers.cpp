#include "cnc/model/export_numbers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "cnc/expression/calcul_cnc.h"
#include "platform/runtime/number_text.h"

namespace {
constexpr double export_steps_per_unit = 10'000'000;
constexpr int export_decimals = 7;
constexpr double int64_limit = 9223372036854775808.0;  // 2^63
// Up to 15 significant digits a count of steps is also the shortest text of its value, so
// digits taken from the count are the ones the pattern would round.
constexpr std::int64_t exact_steps_limit = 1'000'000'000'000'000;  // 10^15

// The patterns schemes use ("0", "0.###", "0.00"): one integer "0", then decimals. Gives the
// number of decimal placeholders and of the decimals always shown (up to the last "0").
struct PlainPattern {
    int decimals = 0;
    int least_decimals = 0;
};

bool read_plain_pattern(std::string_view pattern, PlainPattern& shape) {
    if (pattern.empty() || pattern[0] != '0') return false;
    if (pattern.size() == 1) return true;
    if (pattern[1] != '.') return false;
    for (std::size_t i = 2; i < pattern.size(); ++i) {
        if (pattern[i] == '0')
            shape.least_decimals = static_cast<int>(i - 1);
        else if (pattern[i] != '#')
            return false;
    }
    shape.decimals = static_cast<int>(pattern.size() - 2);
    return true;
}

// The text of steps / 10^7 by a plain pattern: digits rounded half away from zero at the last
// placeholder, no "-0".
std::string plain_number_text(std::int64_t steps, const PlainPattern& shape) {
    static constexpr std::int64_t powers[] = {1, 10, 100, 1000, 10'000, 100'000, 1'000'000, 10'000'000};
    const bool negative = steps < 0;
    std::uint64_t units = static_cast<std::uint64_t>(negative ? -steps : steps);
    const int kept = std::min(shape.decimals, export_decimals);
    if (kept < export_decimals) {
        const auto step = static_cast<std::uint64_t>(powers[export_decimals - kept]);
        units = (units + step / 2) / step;
    }
    const auto scale = static_cast<std::uint64_t>(powers[kept]);
    char digits[24];
    char* end = digits + sizeof digits;
    char* p = end;
    std::uint64_t whole = units / scale;
    do {
        *--p = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    std::string out;
    if (negative && units != 0) out += '-';
    out.append(p, end);

    char decimals[export_decimals];
    std::uint64_t fraction = units % scale;
    for (int i = kept - 1; i >= 0; --i) {
        decimals[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    int shown = kept;
    while (shown > shape.least_decimals && decimals[shown - 1] == '0') --shown;
    // Placeholders past the seventh decimal show only zeros.
    const int padding = std::max(0, shape.least_decimals - kept);
    if (shown + padding > 0) {
        out += rt::current_format_settings().decimal_separator;
        out.append(decimals, static_cast<std::size_t>(shown));
        out.append(static_cast<std::size_t>(padding), '0');
    }
    return out;
}

}  // namespace

std::string format_export_number(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return rt::float_to_str(value);
    const double steps = value * export_steps_per_unit;
    // Beyond the 64-bit range there is no noise left to remove at 1e-7.
    if (std::fabs(steps) < int64_limit) {
        const std::int64_t count = rt::round_half_even(steps);
        PlainPattern shape;
        if (count < exact_steps_limit && count > -exact_steps_limit && read_plain_pattern(pattern, shape))
            return plain_number_text(count, shape);
        value = static_cast<double>(count) / export_steps_per_unit;
    }
    return rt::format_float(pattern, value);
}

double round_by_format(double value, std::string_view pattern) {
    return rt::str_to_float(format_export_number(value, pattern));
}

std::string calc_export_number(const std::string& formula, std::string_view pattern) {
    if (formula.empty()) return "0";
    return format_export_number(CalculCNC().CalcToFloatDef(formula, std::numeric_limits<double>::quiet_NaN()),
                                pattern);
}
