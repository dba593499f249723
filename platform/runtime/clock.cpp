/*
 * Keeps the process-wide clock and converts between epoch milliseconds and day-number dates.
 * current_clock holds a shared pointer that starts as a SystemClock; install_clock swaps it and
 * clock() dereferences it, so now() and now_ms() follow the clock installed last. now() reads the
 * UTC milliseconds once, adds the offset for that same moment and converts the sum.
 */
#include "platform/runtime/clock.h"

#include <time.h>

#include <cmath>
#include <thread>

#include "platform/runtime/exception.h"

namespace rt {
namespace {

constexpr std::int64_t ms_per_day = 86400000;
constexpr std::int64_t epoch_day = 25569;  // 1970-01-01

// Division rounding toward negative infinity, unlike C++ '/', which truncates: floor_div(-1, 1000)
// is 0 - 1 = -1, so one millisecond before 1970 falls in second -1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::shared_ptr<Clock>& current_clock() {
    static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    return clock;
}

}  // namespace

std::int64_t SystemClock::now_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemClock::utc_offset_ms(std::int64_t at_ms) const {
    const time_t seconds = static_cast<time_t>(floor_div(at_ms, 1000));
    struct tm local {};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
}

void SystemClock::pause(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

// offset_ms_ is set in the initializer list before set() runs in the body, because set subtracts
// it.
FixedClock::FixedClock(DateTime local, std::int64_t utc_offset_ms) : offset_ms_(utc_offset_ms) { set(local); }

void FixedClock::set(DateTime local) { ms_ = epoch_ms_from_date_time(local) - offset_ms_; }

DateTime date_time_from_epoch_ms(std::int64_t ms) {
    // Flooring keeps time within 0..ms_per_day-1: ms = -1 gives days -1 and time 86399999, that is
    // day number 25568 at 23:59:59.999.
    const std::int64_t days = floor_div(ms, ms_per_day);
    const std::int64_t time = ms - days * ms_per_day;
    const DateTime date = static_cast<double>(days + epoch_day);
    if (date < min_date || date > max_date) throw EConvertError("Date outside the supported range");
    return combine_date_time(date, static_cast<double>(time) / milliseconds_per_day);
}

std::int64_t epoch_ms_from_date_time(DateTime value) {
    // The negated range test makes NaN fail too; the exclusive bound max_date + 1 admits any time
    // on the last day.
    if (!(value >= min_date && value < max_date + 1)) throw EConvertError("Date outside the supported range");
    // Below zero the fraction is still the time of day.
    const double day = std::trunc(value);
    const auto time = static_cast<std::int64_t>(std::llround(std::fabs(value - day) * milliseconds_per_day));
    return (static_cast<std::int64_t>(day) - epoch_day) * ms_per_day + time;
}

Clock& clock() { return *current_clock(); }

std::shared_ptr<Clock> install_clock(std::shared_ptr<Clock> clock) {
    if (!clock) clock = std::make_shared<SystemClock>();
    return std::exchange(current_clock(), std::move(clock));
}

DateTime now() {
    const std::int64_t utc = clock().now_ms();
    return date_time_from_epoch_ms(utc + clock().utc_offset_ms(utc));
}

std::int64_t now_ms() { return clock().now_ms(); }

}  // namespace rt
