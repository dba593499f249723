/*
 * These tests parse date and time text into day-count stamps built with rt::encode_date and
 * rt::encode_time, and write stamps back as text.
 */
#include <gtest/gtest.h>

#include "cnc/expression/date_text.h"
#include "platform/runtime/exception.h"

namespace {

// The helpers give the expected stamps in the same encoding the parser uses.
double date(int y, int m, int d) { return rt::encode_date(y, m, d); }
double hms(int h, int m, int s, int ms) { return rt::encode_time(h, m, s, ms); }

// Missing month or day defaults to 1, and out-of-range parts carry into the next unit. Quotes and
// blanks around parts are ignored, and anything after the date is skipped. A year of 0 or a
// negative day yields 1/1/1.
TEST(DateText, DatePartsCarryIntoTheNextUnit) {
    struct Row {
        const char* text;
        double value;
    } rows[] = {
        {"2024/13/1", date(2025, 1, 1)},
        {"2024/0/1", date(2023, 12, 1)},
        {"2024/3/0", date(2024, 2, 29)},
        {"2024/1/32", date(2024, 2, 1)},
        {"2024/5", date(2024, 1, 5)},
        {"2024", date(2024, 1, 1)},
        {"2024x", date(1, 1, 1)},  // a year that is not a number is year 1
        {"abc", 0},
        {" \"2024 / 05 / 07\" ", date(2024, 5, 7)},
        {"2024/05/07 08:30", date(2024, 5, 7)},
        {"0/5/5", date(1, 1, 1)},
        {"1/1/-5", date(1, 1, 1)},
    };
    for (const Row& r : rows) EXPECT_EQ(StrToDatePart(r.text), r.value) << r.text;
    // A year past 9999, or a day carrying past 9999/12/31, throws EConvertError.
    EXPECT_THROW(StrToDatePart("10000/1/1"), EConvertError);
    EXPECT_THROW(StrToDatePart("9999/12/32"), EConvertError);
}

// Minutes and hours carry with floor division: 1:90 is 2:30, 25:00 is one day and an hour, and
// -1:00 is day -1 plus 23 hours. Digits after the seconds point count as milliseconds: ".1500" is
// 1 s 500 ms and ".5" is 5 ms.
TEST(DateText, TimePartsNormaliseWithFloorDivision) {
    struct Row {
        const char* text;
        double value;
    } rows[] = {
        {"1:90", hms(2, 30, 0, 0)},
        {"25:00", 1 + hms(1, 0, 0, 0)},
        {"0:0:0.1500", hms(0, 0, 1, 500)},
        {"0:0:1.5", hms(0, 0, 1, 5)},
        {"-1:00", -1.0 + hms(23, 0, 0, 0)},
        {"8", hms(8, 0, 0, 0)},
        {"2024/05/07 08 : 30", hms(8, 30, 0, 0)},
        {"x", 0},
    };
    // Compares with a floating-point tolerance, since the time fractions are not exact.
    for (const Row& r : rows) EXPECT_DOUBLE_EQ(StrToTimePart(r.text), r.value) << r.text;
}

// The stamp is the date part plus the time part.
TEST(DateText, StampsCombineDateAndTime) {
    EXPECT_DOUBLE_EQ(StrToStamp("2024/05/07 08:30"), date(2024, 5, 7) + hms(8, 30, 0, 0));
    EXPECT_DOUBLE_EQ(StrToStamp("\"2024/05/07\""), date(2024, 5, 7));
    EXPECT_DOUBLE_EQ(StrToStamp("12:00"), 0.5);
    EXPECT_DOUBLE_EQ(StrToStamp("1899/12/29 06:00"), -1.25);  // below zero the time counts as |fraction|
    EXPECT_EQ(StampToStr(0), "1899/12/30 00:00:00.000");
    EXPECT_EQ(StampToDateStr(date(2024, 5, 7)), "2024/05/07");
    // Time text pads hours, minutes and seconds to two digits and milliseconds to three.
    EXPECT_EQ(StampToTimeStr(hms(8, 5, 9, 45)), "08:05:09.045");
}

}  // namespace
