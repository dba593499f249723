/*
 * Compares expression points by their text without regard to ASCII case, builds them from
 * coordinate texts or numbers, and joins expressions into sums without evaluating them.
 */
#include "cnc/model/expression_point.h"

#include "cnc/model/ascii_case.h"
#include "platform/runtime/float_text.h"

// The comparison is textual only: "1+2" and "3" are unequal.
bool operator==(const TPoint2DExp& a, const TPoint2DExp& b) {
    return same_text_ascii_case(a.x, b.x) && same_text_ascii_case(a.y, b.y);
}

bool operator==(const TPoint3DExp& a, const TPoint3DExp& b) {
    return same_text_ascii_case(a.x, b.x) && same_text_ascii_case(a.y, b.y) && same_text_ascii_case(a.z, b.z);
}

TPoint2DExp point2d_exp(const std::string& x, const std::string& y) { return {x, y}; }

TPoint3DExp point3d_exp(const std::string& x, const std::string& y, const std::string& z) { return {x, y, z}; }

TPoint2DExp float2_to_exp(const float2& p) { return {rt::float_to_str(p.x), rt::float_to_str(p.y)}; }

std::string add_exp(const std::string& a, const std::string& b) {
    // Only the exact one-character "0" is neutral: "0.0" or " 0" still count.
    auto counts = [](const std::string& s) { return !s.empty() && s != "0"; };
    bool ua = counts(a), ub = counts(b);
    // Only b is wrapped, e.g. "x" and "y-1" give "x+(y-1)".
    if (ua && ub) return a + "+(" + b + ")";
    if (ua) return a;
    if (ub) return "(" + b + ")";
    return {};
}

TPoint3DExp add_point3d_exp(const TPoint3DExp& a, const TPoint3DExp& b) {
    // Each coordinate is added on its own, so a coordinate can come out empty while the others do
    // not.
    return {add_exp(a.x, b.x), add_exp(a.y, b.y), add_exp(a.z, b.z)};
}
