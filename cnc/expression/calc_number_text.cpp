#include "cnc/expression/calc_number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/runtime/float_text.h"
#include "platform/runtime/int_rounding.h"
#include "platform/runtime/number_parse.h"

namespace {

constexpr std::uint64_t kScale = 1000000000000ull;  // 10^12
constexpr double kTwoTo53 = 9007199254740992.0;

const rt::FormatSettings& point_settings() {
    static const rt::FormatSettings settings;  // "." and no grouping
    return settings;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// |x| * 10^12 rounded to an integer, computed exactly from the double's bits, when the
// rounding is clear of the double rounding the fixed text performs (it keeps 18 significant
// digits first) and the result is below 2^53. False sends the caller to the text path.
bool scaled_to_12_decimals(double x, std::uint64_t& n) {
    if (!(x < kTwoTo53 / static_cast<double>(kScale))) return false;
    int exponent = 0;
    const double fraction = std::frexp(x, &exponent);  // x = fraction * 2^exponent
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;  // x = mantissa / 2^shift
    if (shift <= 0) return false;     // whole numbers take the integer path
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * kScale;
    unsigned __int128 whole = 0, rest = scaled;
    if (shift < 128) {
        whole = scaled >> shift;
        rest = scaled - (whole << shift);
    }
    const double part = std::ldexp(static_cast<double>(rest), -shift);
    if (std::fabs(part - 0.5) < 0.02) return false;
    n = static_cast<std::uint64_t>(whole) + (part > 0.5 ? 1 : 0);
    return static_cast<double>(n) < kTwoTo53;
}

void append_scaled(std::string& out, std::uint64_t n) {
    out += rt::int_to_str(static_cast<std::int64_t>(n / kScale));
    std::uint64_t decimals = n % kScale;
    if (decimals == 0) return;
    char digits[12];
    for (int i = 11; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + decimals % 10);
        decimals /= 10;
    }
    int used = 12;
    while (digits[used - 1] == '0') --used;
    out += '.';
    out.append(digits, static_cast<std::size_t>(used));
}

bool is_small_whole(double x) {
    return std::fabs(x) < 1e15 && static_cast<double>(static_cast<std::int64_t>(x)) == x;
}

// The text of a number that is not a small whole one.
std::string fraction_text(double x) {
    std::uint64_t n = 0;
    if (std::isfinite(x) && scaled_to_12_decimals(std::fabs(x), n)) {
        std::string out;
        if (x < 0 && n != 0) out += '-';
        append_scaled(out, n);
        return out;
    }
    std::string text = rt::format_fixed(x, 12, point_settings());
    auto point = text.find('.');
    if (point != std::string::npos) {
        auto end = text.find_last_not_of('0');
        text.erase(end == point ? point : end + 1);
    }
    return text;
}

}  // namespace

bool read_calc_number(std::string_view text, double& value) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    // Only a sign, digits and a separator may start a number: this keeps "NAN" and "INF" out.
    std::size_t first = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    if (first >= text.size() || !(is_digit(text[first]) || text[first] == '.' || text[first] == ',')) return false;
    for (char c : text)
        if (static_cast<unsigned char>(c) < ' ') return false;
    if (text.find(',') == std::string_view::npos) return rt::try_str_to_float(text, value, '.');
    std::string copy(text);
    for (char& c : copy)
        if (c == ',') c = '.';
    return rt::try_str_to_float(copy, value, '.');
}

std::string NumberToStr(double x) {
    std::string text;
    AssignNumberText(text, x);
    return text;
}

void AssignNumberText(std::string& out, double x) {
    if (is_small_whole(x)) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(x)).ptr;
        out.assign(digits, end);
        return;
    }
    out = fraction_text(x);
}

bool number_text_value_slow(double raw, double& value) {
    if (is_small_whole(raw)) {
        value = raw + 0.0;
        return true;
    }
    if (!std::isfinite(raw)) return false;
    std::uint64_t n = 0;
    if (scaled_to_12_decimals(std::fabs(raw), n)) {
        // Both operands are exact, so the quotient is the double nearest to the decimal text.
        value = static_cast<double>(n) / static_cast<double>(kScale);
        if (raw < 0 && n != 0) value = -value;
        return true;
    }
    return read_calc_number(NumberToStr(raw), value);
}

std::int64_t calc_integer(double value) {
    if (value > 0) value += 1e-7;
    else if (value < 0) value -= 1e-7;
    // The lowest value has no positive twin; keeping it out makes div and mod by -1 safe.
    return std::max(rt::truncate_to_int(value), -INT64_MAX);
}
