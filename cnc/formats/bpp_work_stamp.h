#pragma once
// The stamp that numbers every macro of a BPP program: the milliseconds since local midnight
// on the runtime's clock. Within a program the stamps only have to differ and grow, so a stamp
// that would not come out above the one before is taken as the one before plus one instead of
// waiting for the clock: a large program costs no time for its stamps.
#include <cstdint>
#include <string>

class TWorkStamp {
public:
    // A new program: the next stamp is the clock's again.
    void restart() { f_last = -1; }
    std::string next();

private:
    std::int64_t f_last = -1;
};
