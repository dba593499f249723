/*
 * Hands out strictly increasing BPP macro stamps taken from the local time of day in milliseconds.
 */
#include "cnc/formats/bpp_work_stamp.h"

#include <algorithm>

#include "platform/runtime/clock.h"
#include "platform/runtime/float_text.h"

namespace {

constexpr std::int64_t ms_per_day = 86'400'000;

std::int64_t ms_since_local_midnight() {
    const rt::Clock& clock = rt::clock();
    const std::int64_t utc = clock.now_ms();
    const std::int64_t local = utc + clock.utc_offset_ms(utc);
    // Adding a day before the second modulo keeps a negative local time in range: -1000 gives
    // 86399000.
    return ((local % ms_per_day) + ms_per_day) % ms_per_day;
}

}  // namespace

std::string TWorkStamp::next() {
    // A clock of 5000 after a last stamp of 5000 gives 5001.
    f_last = std::max(ms_since_local_midnight(), f_last + 1);
    return rt::int_to_str(f_last);
}
