#pragma once
// Points whose coordinates are expression texts, evaluated on demand by the elements that hold
// them, and the text helpers that build and add such expressions.
#include <string>

#include "base/vector_types.h"

struct TPoint2DExp {
    std::string x;
    std::string y;
};

struct TPoint3DExp {
    std::string x;
    std::string y;
    std::string z;

    // Drops z.
    explicit operator TPoint2DExp() const { return {x, y}; }
};

// Coordinates compare without regard to ASCII letter case (lpx equals LPX).
bool operator==(const TPoint2DExp& a, const TPoint2DExp& b);
bool operator==(const TPoint3DExp& a, const TPoint3DExp& b);

TPoint2DExp point2d_exp(const std::string& x, const std::string& y);
TPoint3DExp point3d_exp(const std::string& x, const std::string& y, const std::string& z);

// Each coordinate as the general 15-digit number text under the current number format.
TPoint2DExp float2_to_exp(const float2& p);

// The text of a + b: "a+(b)", with an operand that is empty or exactly "0" dropped
// ("0" and "5" give "(5)"; "" and "0" give ""). Nothing is evaluated.
std::string add_exp(const std::string& a, const std::string& b);
TPoint3DExp add_point3d_exp(const TPoint3DExp& a, const TPoint3DExp& b);
