#include "cnc/formats/bpp_work_stamp.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/runtime/clock.h"
#include "platform/runtime/date_time.h"

namespace {

// A day number at that local time of day.
rt::DateTime at(int hour, int minute, int second, int millisecond) {
    return 45000 + rt::encode_time(hour, minute, second, millisecond);
}

TEST(WorkStamp, MillisecondsSinceLocalMidnightUniqueWithoutWaiting) {
    const auto clock = std::make_shared<rt::FixedClock>(at(8, 0, 0, 0), 3'600'000);  // one hour east of UTC
    rt::ScopedClock scope(clock);
    const std::int64_t start = clock->now_ms();
    TWorkStamp stamp;
    EXPECT_EQ(stamp.next(), "28800000");
    // Within the same millisecond the stamps go on counting; the clock is not made to wait.
    EXPECT_EQ(stamp.next(), "28800001");
    EXPECT_EQ(stamp.next(), "28800002");
    EXPECT_EQ(clock->now_ms(), start);
    // A clock that has moved ahead is taken as it stands.
    clock->advance(std::chrono::milliseconds(10));
    EXPECT_EQ(stamp.next(), "28800010");
}

TEST(WorkStamp, StampsOfOneProgramKeepGrowingPastMidnight) {
    const auto clock = std::make_shared<rt::FixedClock>(at(23, 59, 59, 999));
    rt::ScopedClock scope(clock);
    TWorkStamp stamp;
    EXPECT_EQ(stamp.next(), "86399999");
    clock->advance(std::chrono::milliseconds(5));
    EXPECT_EQ(stamp.next(), "86400000");
    // The next program starts from the clock again.
    stamp.restart();
    EXPECT_EQ(stamp.next(), "4");
}

}  // namespace
