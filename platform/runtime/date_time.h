#pragma once
// Day-number dates: a double counting days since 1899-12-30 00:00, the fraction being the time
// of day. Below zero the time of day is the absolute value of the fraction, so -1.25 is
// 1899-12-29 06:00 (and -0.5 is the same moment as 0.5). Proleptic Gregorian calendar,
// 0001-01-01 to 9999-12-31.
#include <cstdint>

namespace rt {

using DateTime = double;

struct CalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;
    bool operator==(const CalendarDate&) const = default;
};

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    bool operator==(const TimeOfDay&) const = default;
};

struct DateTimeParts {
    CalendarDate date;
    TimeOfDay time;
    bool operator==(const DateTimeParts&) const = default;
};

inline constexpr int min_year = 1;
inline constexpr int max_year = 9999;
inline constexpr DateTime min_date = -693593;  // 0001-01-01
inline constexpr DateTime max_date = 2958465;  // 9999-12-31
inline constexpr double milliseconds_per_day = 86400000.0;

bool is_leap_year(int year);
int days_in_month(int year, int month);  // 0 for a month outside 1..12

// The day number of a calendar date; false (value untouched) when the date is not a real
// date within 0001-01-01..9999-12-31.
bool try_encode_date(int year, int month, int day, DateTime& value);
DateTime encode_date(int year, int month, int day);  // EConvertError when invalid

// The fraction of a day; false when a part is outside its range (hour 0..23 ...).
bool try_encode_time(int hour, int minute, int second, int millisecond, double& value);
double encode_time(int hour, int minute, int second, int millisecond);  // EConvertError

// A date with a time of day, keeping the rule for days below zero.
DateTime combine_date_time(DateTime date, double time_of_day);

// Calendar date and time of day (to the nearest millisecond; 23:59:59.9996 carries into the
// next day). False for NaN, infinities and values outside the supported dates.
bool try_decode_date_time(DateTime value, DateTimeParts& parts);
DateTimeParts decode_date_time(DateTime value);  // EConvertError when outside the range
CalendarDate decode_date(DateTime value);
TimeOfDay decode_time(DateTime value);

// Monday 1 ... Sunday 7. EConvertError outside the range.
int day_of_week(DateTime value);

}  // namespace rt
