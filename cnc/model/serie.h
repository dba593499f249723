#pragma once
// The series of a work or group: patterned copies along a direction. The expressions are the
// stored values; quantity, length, distance and angle are filled by the owning element when it
// evaluates them.
#include <cstdint>
#include <string>

struct TSerie {
    bool active = false;
    std::string quantityExp;  // number of pieces, the work itself included
    std::string lengthExp;
    std::string distanceExp;  // step between two pieces
    std::string angleExp;     // direction of the series
    int32_t quantity = 0;
    double length = 0;
    double distance = 0;
    double angle = 0;
    bool priorQuant = false;  // kept for the series dialog only

    void clear() { *this = TSerie{}; }
};

// Expressions compare without regard to ASCII letter case, the numbers within the model's
// tolerance; a NaN number never compares equal, so such a series is always assigned anew.
bool operator==(const TSerie& a, const TSerie& b);

// The quantity an element gives when its quantity expression has no value.
inline constexpr int32_t serie_quantity_without_value = -2147483647;

// More copies than this are never made: a series beyond it marks its element as erroneous
// instead of filling the program (and the user interface thread) with copies.
inline constexpr int32_t max_serie_copies = 10000;
