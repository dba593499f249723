/*
 * Tests DateTime day numbers, where day 0 is 1899-12-30 and the fraction is the time of day. It
 * covers date and time validation, the supported range, weekday numbering, and the fixed and
 * settings-driven text forms from date_time_text.
 */
#include "platform/runtime/date_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/date_time_text.h"
#include "platform/runtime/exception.h"

namespace {

TEST(DateTime, DayNumbersOfCalendarDates) {
    struct Case {
        int y, m, d;
        double day;
    } cases[] = {
        {1899, 12, 30, 0},    {1899, 12, 29, -1},   {1900, 1, 1, 2},      {1900, 3, 1, 61},
        {1970, 1, 1, 25569},  {2000, 2, 29, 36585}, {2024, 5, 7, 45419},  {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rt::encode_date(c.y, c.m, c.d), c.day) << c.y << "-" << c.m << "-" << c.d;
        EXPECT_EQ(rt::decode_date(c.day), (rt::CalendarDate{c.y, c.m, c.d})) << c.day;
    }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
    double v = 123;
    EXPECT_FALSE(rt::try_encode_date(2023, 2, 29, v));
    EXPECT_FALSE(rt::try_encode_date(1900, 2, 29, v));  // not a leap year
    EXPECT_FALSE(rt::try_encode_date(2024, 13, 1, v));
    EXPECT_FALSE(rt::try_encode_date(2024, 4, 31, v));
    EXPECT_FALSE(rt::try_encode_date(0, 1, 1, v));
    EXPECT_FALSE(rt::try_encode_date(10000, 1, 1, v));
    // v started at 123 and is unchanged, so a failed try_encode_date leaves its output alone.
    EXPECT_EQ(v, 123);
    EXPECT_THROW(rt::encode_date(2024, 0, 1), EConvertError);
    EXPECT_TRUE(rt::is_leap_year(2000));
    EXPECT_TRUE(rt::is_leap_year(2024));
    // 2100 is a century year not divisible by 400, so it is not a leap year.
    EXPECT_FALSE(rt::is_leap_year(2100));
    EXPECT_EQ(rt::days_in_month(2024, 2), 29);
    EXPECT_EQ(rt::days_in_month(2023, 2), 28);
    // An invalid month gives 0 days rather than raising.
    EXPECT_EQ(rt::days_in_month(2023, 13), 0);
}

TEST(DateTime, NegativeDaysKeepTheFractionAsTimeOfDay) {
    // For a negative value the whole part is the day, and the fraction still counts forward from
    // that day's midnight. So -1.25 is 06:00 on 1899-12-29, and -0.5 falls on day 0 at 12:00, the
    // same as 0.5.
    const rt::DateTimeParts quarter_past = rt::decode_date_time(-1.25);
    EXPECT_EQ(quarter_past.date, (rt::CalendarDate{1899, 12, 29}));
    EXPECT_EQ(quarter_past.time, (rt::TimeOfDay{6, 0, 0, 0}));
    EXPECT_EQ(rt::decode_date_time(-0.5), rt::decode_date_time(0.5));
    const double six = rt::encode_time(6, 0, 0, 0);
    // With a negative day the time is subtracted, so -1 and 06:00 give -1.25, and the result still
    // reads as 06:00 of that day.
    EXPECT_EQ(rt::combine_date_time(-1, six), -1.25);
    EXPECT_EQ(rt::combine_date_time(2, six), 2.25);
}

TEST(DateTime, TimeOfDayToTheMillisecond) {
    const double t = rt::encode_time(8, 5, 9, 45);
    EXPECT_EQ(rt::decode_time(45419 + t), (rt::TimeOfDay{8, 5, 9, 45}));
    EXPECT_EQ(rt::decode_time(rt::encode_time(23, 59, 59, 999)), (rt::TimeOfDay{23, 59, 59, 999}));
    // 0.4 ms before midnight rounds to the next day's midnight, not to 24:00.
    const rt::DateTimeParts carried = rt::decode_date_time(1.0 - 0.0004 / rt::milliseconds_per_day);
    EXPECT_EQ(carried.date, (rt::CalendarDate{1899, 12, 31}));
    EXPECT_EQ(carried.time, rt::TimeOfDay{});
    double v = 0;
    // Hour 24, minute 60 and millisecond 1000 are each one past their maximum.
    EXPECT_FALSE(rt::try_encode_time(24, 0, 0, 0, v));
    EXPECT_FALSE(rt::try_encode_time(0, 60, 0, 0, v));
    EXPECT_FALSE(rt::try_encode_time(0, 0, 0, 1000, v));
    EXPECT_THROW(rt::encode_time(-1, 0, 0, 0), EConvertError);
}

TEST(DateTime, OutOfRangeValuesRaise) {
    rt::DateTimeParts parts;
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -693594.0, 2958466.0, 1e300}) {
        EXPECT_FALSE(rt::try_decode_date_time(bad, parts)) << bad;
        EXPECT_THROW(rt::date_to_text(bad), EConvertError) << bad;
    }
    // The last millisecond of 9999-12-31 does not carry out of the range.
    EXPECT_EQ(rt::date_time_to_text(std::nextafter(2958466.0, 0.0)), "9999/12/31 23:59:59.999");
}

TEST(DateTime, DayOfWeekMondayFirst) {
    EXPECT_EQ(rt::day_of_week(rt::encode_date(2024, 5, 17)), 5);  // Friday
    EXPECT_EQ(rt::day_of_week(rt::encode_date(2024, 5, 19)), 7);  // Sunday
    EXPECT_EQ(rt::day_of_week(rt::encode_date(2024, 5, 20)), 1);  // Monday
    // Weekdays run from 1 for Monday to 7 for Sunday. Day 0 and -1.25 fall on 1899-12-30 and
    // 1899-12-29.
    EXPECT_EQ(rt::day_of_week(0), 6);                             // 1899-12-30, Saturday
    EXPECT_EQ(rt::day_of_week(-1.25), 5);
    EXPECT_EQ(rt::day_of_week(rt::encode_date(1, 1, 1)), 1);
}

TEST(DateTimeText, FixedForms) {
    const double stamp = rt::combine_date_time(rt::encode_date(2024, 5, 7), rt::encode_time(8, 5, 9, 45));
    EXPECT_EQ(rt::date_to_text(stamp), "2024/05/07");
    EXPECT_EQ(rt::time_to_text(stamp), "08:05:09.045");
    EXPECT_EQ(rt::date_time_to_text(stamp), "2024/05/07 08:05:09.045");
    EXPECT_EQ(rt::date_time_to_text(0), "1899/12/30 00:00:00.000");
    // Years keep four digits even for year 1.
    EXPECT_EQ(rt::date_to_text(rt::encode_date(1, 2, 3)), "0001/02/03");
}

TEST(DateTimeText, PatternsUseTheSettings) {
    rt::FormatSettings s;
    s.date_separator = ".";
    s.time_separator = "-";
    s.short_date_format = "dd/mm/yyyy";
    s.long_time_format = "hh:nn:ss";
    const double stamp = rt::combine_date_time(rt::encode_date(2024, 5, 7), rt::encode_time(9, 5, 0, 45));
    // In patterns "/" and ":" print the settings' separators. Single letters print without
    // padding, so 9 hours gives "9" and 45 ms gives "45", and "yy" gives a two-digit year.
    EXPECT_EQ(rt::format_date_time("d/m/yy h:n:s.z", stamp, s), "7.5.24 9-5-0.45");
    // Text in single or double quotes is copied literally.
    EXPECT_EQ(rt::format_date_time("yyyy_mm_dd 'at' hh\"h\"", stamp, s), "2024_05_07 at 09h");
    // Pattern letters ignore case, and "zzz" pads milliseconds to three digits.
    EXPECT_EQ(rt::format_date_time("YYYY-MM-DD zzz", stamp, s), "2024-05-07 045");
    // date_time_to_str joins short_date_format and long_time_format, and leaves the time out when
    // it is midnight.
    EXPECT_EQ(rt::date_time_to_str(stamp, s), "07.05.2024 09-05-00");
    EXPECT_EQ(rt::date_time_to_str(rt::encode_date(2024, 5, 7), s), "07.05.2024");  // midnight: no time
}

}  // namespace
