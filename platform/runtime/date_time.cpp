/*
 * Implements the calendar arithmetic behind day-number dates: days_from_civil and civil_from_days
 * convert between a proleptic Gregorian date and a day count based at 1899-12-30. The public
 * functions add range checks, the time fraction and the subtracted fraction of negative days; the
 * throwing forms wrap the try_ forms and raise EConvertError naming the values.
 */
#include "platform/runtime/date_time.h"

#include <cmath>

#include "platform/runtime/exception.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_directives.h"

namespace rt {
namespace {

// Days from 1970-01-01 to 1899-12-30 are -25569.
constexpr long long unix_epoch_day = 25569;

// Day number of a proleptic Gregorian date (no range checks).
long long days_from_civil(long long y, int m, int d) {
    // Counts years from March so the leap day ends its year; each 400-year era holds 146097 days.
    // The 719468 offset makes 1970-01-01 come out as 0 before unix_epoch_day shifts the base: y =
    // 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0, giving 25569.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468 + unix_epoch_day;
}

CalendarDate civil_from_days(long long day) {
    const long long z = day - unix_epoch_day + 719468;
    // Subtracting 146096 before dividing floors the era for negative z, since '/' truncates toward
    // zero.
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2)), m, d};
}

constexpr long long ms_per_day = 86400000;

}  // namespace

bool is_leap_year(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int days_in_month(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : days[month - 1];
}

bool try_encode_date(int year, int month, int day, DateTime& value) {
    // days_in_month is 0 for a month outside 1..12, so the day test rejects bad months as well.
    if (year < min_year || year > max_year || day < 1 || day > days_in_month(year, month)) return false;
    value = static_cast<DateTime>(days_from_civil(year, month, day));
    return true;
}

DateTime encode_date(int year, int month, int day) {
    DateTime value = 0;
    if (!try_encode_date(year, month, day, value))
        throw EConvertError(format("Invalid date: year %d, month %d, day %d", {year, month, day}));
    return value;
}

bool try_encode_time(int hour, int minute, int second, int millisecond, double& value) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return false;
    // long long keeps the product exact; 12:00:00.000 gives 43200000 ms, a fraction of 0.5.
    const long long ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
    value = static_cast<double>(ms) / milliseconds_per_day;
    return true;
}

double encode_time(int hour, int minute, int second, int millisecond) {
    double value = 0;
    if (!try_encode_time(hour, minute, second, millisecond, value))
        throw EConvertError(format("Invalid time: %d:%.2d:%.2d.%.3d", {hour, minute, second, millisecond}));
    return value;
}

DateTime combine_date_time(DateTime date, double time_of_day) {
    // For a negative date the time is subtracted: date -1 with 0.25 gives -1.25; date 0 adds.
    return date < 0 ? date - time_of_day : date + time_of_day;
}

bool try_decode_date_time(DateTime value, DateTimeParts& parts) {
    if (!std::isfinite(value)) return false;
    double day = std::trunc(value);
    if (day < min_date || day > max_date) return false;
    long long ms = std::llround(std::fabs(value - day) * milliseconds_per_day);
    // 0.99999999999 rounds to 86400000 ms and becomes day 1 at 00:00; on 9999-12-31 there is no
    // next day, so it clamps to 23:59:59.999. For negative days day + 1 is also the next calendar
    // day: -1.9999999999 becomes day 0.
    if (ms >= ms_per_day) {  // rounds up to midnight: the next calendar day (except the last one)
        if (day + 1 > max_date) {
            ms = ms_per_day - 1;
        } else {
            ms = 0;
            day += 1;
        }
    }
    parts.date = civil_from_days(static_cast<long long>(day));
    parts.time.millisecond = static_cast<int>(ms % 1000);
    parts.time.second = static_cast<int>(ms / 1000 % 60);
    parts.time.minute = static_cast<int>(ms / 60000 % 60);
    parts.time.hour = static_cast<int>(ms / 3600000);
    return true;
}

DateTimeParts decode_date_time(DateTime value) {
    DateTimeParts parts;
    if (!try_decode_date_time(value, parts))
        throw EConvertError(format("Date value %s is out of range", {float_to_str(value)}));
    return parts;
}

CalendarDate decode_date(DateTime value) { return decode_date_time(value).date; }

TimeOfDay decode_time(DateTime value) { return decode_date_time(value).time; }

int day_of_week(DateTime value) {
    const CalendarDate d = decode_date(value);
    // Uses the decoded date rather than trunc(value) so a time that rounds to midnight counts
    // toward the next day; the + 7 and second % 7 keep negative days in 0..6. Day 2 (1900-01-01):
    // (2 + 5) % 7 = 0, giving 1, Monday.
    const long long day = days_from_civil(d.year, d.month, d.day);
    // Day 0 (1899-12-30) was a Saturday, day 6 in the Monday-first count.
    return static_cast<int>(((day + 5) % 7 + 7) % 7) + 1;
}

}  // namespace rt
