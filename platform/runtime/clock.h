#pragma once
// The clock behind every time stamp the system writes. Tests and reproducible
// exports install a FixedClock, which moves only when told (or paused).
#include <chrono>
#include <cstdint>
#include <memory>

#include "platform/runtime/date_time.h"
#include "platform/runtime/scoped_install.h"

namespace rt {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since 1970-01-01 00:00 UTC.
    virtual std::int64_t now_ms() const = 0;
    // Local wall-clock time minus UTC at that moment, in milliseconds.
    virtual std::int64_t utc_offset_ms(std::int64_t at_ms) const = 0;
    // Waits; a fixed clock advances by the time instead.
    virtual void pause(std::chrono::milliseconds duration) = 0;
};

class SystemClock : public Clock {
public:
    std::int64_t now_ms() const override;
    std::int64_t utc_offset_ms(std::int64_t at_ms) const override;
    void pause(std::chrono::milliseconds duration) override;
};

class FixedClock : public Clock {
public:
    // Starts at the given local date and time; local time is UTC plus the offset.
    explicit FixedClock(DateTime local, std::int64_t utc_offset_ms = 0);

    void set(DateTime local);
    void advance(std::chrono::milliseconds duration) { ms_ += duration.count(); }

    std::int64_t now_ms() const override { return ms_; }
    std::int64_t utc_offset_ms(std::int64_t) const override { return offset_ms_; }
    void pause(std::chrono::milliseconds duration) override { advance(duration); }

private:
    std::int64_t ms_ = 0;
    std::int64_t offset_ms_;
};

// Milliseconds since 1970-01-01 00:00 of a wall clock, and back. The day
// number of 1970-01-01 is 25569; EConvertError outside 0001..9999.
DateTime date_time_from_epoch_ms(std::int64_t ms);
std::int64_t epoch_ms_from_date_time(DateTime value);

Clock& clock();
// Returns the clock that was in place; an empty pointer puts back the system clock.
std::shared_ptr<Clock> install_clock(std::shared_ptr<Clock> clock);
using ScopedClock = ScopedInstall<Clock, install_clock>;

// The current local date and time as a day number.
DateTime now();
// The current time in milliseconds since 1970-01-01 00:00 UTC.
std::int64_t now_ms();

}  // namespace rt
