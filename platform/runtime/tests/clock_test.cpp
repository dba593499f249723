/*
 * Checks the clock service through ScopedClock and FixedClock: a fixed local time with a UTC
 * offset, a pause that advances the clock instead of sleeping, and the return of the system clock
 * when the scope ends. It also checks conversion between day-number DateTime values and epoch
 * milliseconds.
 */
#include "platform/runtime/clock.h"

#include <gtest/gtest.h>

#include "platform/runtime/date_time.h"
#include "platform/runtime/exception.h"

#include <limits>

namespace rt {
namespace {

TEST(Clock, FixedClockGivesLocalAndUtcTimes) {
    const DateTime local = encode_date(2026, 12, 9) + encode_time(13, 17, 54, 5);
    auto fixed = std::make_shared<FixedClock>(local, 3600000);  // one hour east of UTC
    ScopedClock scope(fixed);

    EXPECT_EQ(decode_date_time(now()), (DateTimeParts{{2026, 12, 9}, {13, 17, 54, 5}}));
    // now_ms gives UTC epoch milliseconds, which are the local stamp's value minus the one-hour
    // offset.
    EXPECT_EQ(now_ms(), 1796822274005 - 3600000);

    clock().pause(std::chrono::milliseconds(1));  // a fixed clock moves instead of waiting
    EXPECT_EQ(decode_time(now()), (TimeOfDay{13, 17, 54, 6}));
    fixed->advance(std::chrono::hours(11));
    // Eleven hours after 13:17 crosses midnight, so the date moves to the 10th.
    EXPECT_EQ(decode_date_time(now()), (DateTimeParts{{2026, 12, 10}, {0, 17, 54, 6}}));
}

TEST(Clock, ScopeEndPutsTheSystemClockBack) {
    { ScopedClock scope(std::make_shared<FixedClock>(0.0)); EXPECT_EQ(now_ms(), -2209161600000); }
    EXPECT_GT(now_ms(), 1700000000000);
}

TEST(Clock, EpochMillisecondsMatchDayNumbers) {
    struct Case {
        DateTime value;
        std::int64_t ms;
    };
    const std::int64_t day = 86400000;
    // For -1.25 the whole part is day -1 (25570 days before the epoch), and the fraction adds a
    // quarter day forward from that day's midnight.
    for (const auto& c : {Case{25569.0, 0}, {25569.5, day / 2}, {0.0, -25569 * day}, {-1.25, -25570 * day + day / 4},
                          {-0.5, -25569 * day + day / 2}, {25568.75, -day / 4}}) {
        EXPECT_EQ(epoch_ms_from_date_time(c.value), c.ms) << c.value;
        // -0.5 names the same moment as 0.5, so its milliseconds convert back to 0.5. That case is
        // left out of the reverse check.
        if (c.value != -0.5) {
            EXPECT_EQ(date_time_from_epoch_ms(c.ms), c.value) << c.value;
        }
    }
    EXPECT_THROW(epoch_ms_from_date_time(std::numeric_limits<double>::quiet_NaN()), EConvertError);
    EXPECT_THROW(epoch_ms_from_date_time(max_date + 1), EConvertError);
}

}  // namespace
}  // namespace rt
