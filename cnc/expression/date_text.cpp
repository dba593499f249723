/*
 * Reads date and time texts into day numbers, carrying overflowing parts upward with floor
 * division so that negative parts borrow. Each part is an integer read leniently, saturated far
 * beyond any date. StrToStamp splits the work between the date reader and the time reader,
 * depending on whether '/' and ':' occur. The two results are then combined, with separate
 * arithmetic for dates before day zero.
 */
#include "cnc/expression/date_text.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "cnc/expression/calc_text.h"
#include "platform/runtime/date_time_text.h"
#include "platform/runtime/exception.h"

namespace {

// Parts beyond this are saturated: far outside any date, and safe to carry in 64 bits.
constexpr std::int64_t kPartLimit = 1000000000000000;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The integer at the start of a part: optional sign, digits up to the first other character;
// `whole` tells whether the part held nothing else. A part without leading digits is 0.
std::int64_t leading_integer(std::string_view part, bool* whole = nullptr) {
    std::size_t i = 0;
    bool negative = false;
    if (i < part.size() && (part[i] == '+' || part[i] == '-')) negative = part[i++] == '-';
    const std::size_t digits_start = i;
    std::int64_t value = 0;
    for (; i < part.size() && is_digit(part[i]); ++i)
        value = std::min<std::int64_t>(value * 10 + (part[i] - '0'), kPartLimit);
    // whole needs at least one digit and nothing after it, so "+" alone or "12a" is not whole.
    if (whole) *whole = i == part.size() && i > digits_start;
    return negative ? -value : value;
}

// The part's integer when the part is exactly an integer, else `otherwise`.
std::int64_t integer_or(std::string_view part, std::int64_t otherwise) {
    bool whole = false;
    std::int64_t value = leading_integer(part, &whole);
    return whole ? value : otherwise;
}

// For example, floor_div(-1, 12) is -1 rather than 0, so a month 0 borrows a year.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
std::int64_t floor_mod(std::int64_t a, std::int64_t b) { return a - floor_div(a, b) * b; }

// Blanks, then one leading and one trailing double quote, then blanks again.
std::string_view unquoted(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '"') text.remove_prefix(1);
    if (!text.empty() && text.back() == '"') text.remove_suffix(1);
    return trim_blanks(text);
}

[[noreturn]] void out_of_range(std::string_view text) {
    throw EConvertError("\"" + std::string(text) + "\" is not a valid date");
}

}  // namespace

std::string StampToDateStr(rt::DateTime value) { return rt::date_to_text(value); }
std::string StampToTimeStr(rt::DateTime value) { return rt::time_to_text(value); }
std::string StampToStr(rt::DateTime value) { return rt::date_time_to_text(value); }

rt::DateTime StrToDatePart(std::string_view input) {
    // Blanks around slashes are dropped, so "2024 / 5 / 7" reads as "2024/5/7".
    std::string text = replace_all(replace_all(unquoted(input), " /", "/"), "/ ", "/");
    std::string_view s = trim_blanks(text);
    if (s.empty() || !is_digit(s[0])) return 0;
    // Anything after the first blank, such as a time, is ignored.
    if (auto blank = s.find(' ', 1); blank != std::string_view::npos) s = s.substr(0, blank);

    std::int64_t year, month = 1, day = 1;
    auto slash = s.find('/');
    if (slash == std::string_view::npos) {
        // Without a slash, a pure integer is the year of January 1; any other text gives year 1.
        year = integer_or(s, 1);
    } else {
        year = leading_integer(s.substr(0, slash));
        std::string_view rest = s.substr(slash + 1);
        auto second = rest.empty() ? std::string_view::npos : rest.find('/', 1);
        if (second != std::string_view::npos) {
            month = integer_or(trim_blanks(rest.substr(0, second)), 1);
            day = leading_integer(trim_blanks(rest.substr(second + 1)));
        } else {
            // With a single slash the second number is the day in January; for example, "2024/40"
            // reads as February 9.
            day = leading_integer(trim_blanks(rest));
        }
    }
    // For example, month 13 gives month - 1 = 12, which adds one year and leaves month 1.
    year += floor_div(month - 1, 12);
    month = floor_mod(month - 1, 12) + 1;
    if (year <= 0) return rt::min_date;
    if (year > rt::max_year) out_of_range(input);
    // The day is added as an offset from the first of the month, so day 0 is the last day of the
    // previous month and large days roll forward.
    double result = rt::encode_date(static_cast<int>(year), static_cast<int>(month), 1) + static_cast<double>(day - 1);
    if (result < rt::min_date) return rt::min_date;
    if (result > rt::max_date) out_of_range(input);
    return result;
}

rt::DateTime StrToTimePart(std::string_view input) {
    // Double blanks are collapsed first, and then blanks around each separator are removed.
    std::string text = replace_all(unquoted(input), "  ", " ");
    for (auto [from, to] : {std::pair{" /", "/"}, {"/ ", "/"}, {" :", ":"}, {": ", ":"}, {" .", "."}, {". ", "."}})
        text = replace_all(text, from, to);
    std::string_view s = text;
    // When a blank follows the first character, only the text after it is read as the time.
    if (auto blank = s.find(' ', 1); !s.empty() && blank != std::string_view::npos) s = trim_blanks(s.substr(blank + 1));
    // A leading '-' is allowed, so negative times parse.
    if (s.empty() || !(is_digit(s[0]) || s[0] == '-')) return 0;

    std::int64_t hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
    auto colon = s.find(':');
    if (colon == std::string_view::npos) {
        hours = integer_or(trim_blanks(s), 0);
    } else {
        hours = leading_integer(trim_blanks(s.substr(0, colon)));
        std::string_view rest = s.substr(colon + 1);
        auto second_colon = rest.find(':');
        if (second_colon == std::string_view::npos) {
            minutes = integer_or(trim_blanks(rest), 0);
        } else {
            minutes = leading_integer(trim_blanks(rest.substr(0, second_colon)));
            std::string_view tail = rest.substr(second_colon + 1);
            auto point = tail.find('.');
            if (point == std::string_view::npos) {
                seconds = integer_or(trim_blanks(tail), 0);
            } else {
                seconds = leading_integer(trim_blanks(tail.substr(0, point)));
                milliseconds = leading_integer(trim_blanks(tail.substr(point + 1)));
            }
        }
    }
    // Each unit carries into the next; for example, 1:90 gives 2 hours and 30 minutes, and hours
    // of 24 or more become whole days.
    seconds += floor_div(milliseconds, 1000);
    milliseconds = floor_mod(milliseconds, 1000);
    minutes += floor_div(seconds, 60);
    seconds = floor_mod(seconds, 60);
    hours += floor_div(minutes, 60);
    minutes = floor_mod(minutes, 60);
    const std::int64_t days = floor_div(hours, 24);
    hours = floor_mod(hours, 24);
    const double in_day = static_cast<double>(((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds);
    return static_cast<double>(days) + in_day / rt::milliseconds_per_day;
}

rt::DateTime StrToStamp(std::string_view input) {
    std::string_view text = trim_blanks(input);
    const bool has_colon = text.find(':') != std::string_view::npos;
    // Without a slash, a colon makes the text a time and anything else a date that gives only the
    // year.
    if (text.find('/') == std::string_view::npos) return has_colon ? StrToTimePart(text) : StrToDatePart(text);
    const double d = StrToDatePart(text);
    if (!has_colon) return d;
    const double t = StrToTimePart(text);
    if (d >= 0) return d + t;
    // For a negative date with a non-negative time, the fraction is subtracted; for example, d =
    // -10 and t = 0.25 give -10.25.
    if (t >= 0) return d + std::trunc(t) - (t - std::trunc(t));
    // Both below zero: the time of day of |t| counted back from the end of the day.
    const double a = std::fabs(t);
    // The fraction of |t| is turned into whole milliseconds and split into hours, minutes and
    // seconds.
    const auto ms = static_cast<std::int64_t>(std::llround((a - std::trunc(a)) * rt::milliseconds_per_day));
    const std::int64_t h = ms / 3600000, m = ms / 60000 % 60, sec = ms / 1000 % 60;
    // This is the complement up to 23:59:59.999 of the time taken from |t|.
    const double f = static_cast<double>((((23 - h) * 60 + (59 - m)) * 60 + (59 - sec)) * 1000 + 999) / rt::milliseconds_per_day;
    return d + std::trunc(t) - 1 - f;
}
