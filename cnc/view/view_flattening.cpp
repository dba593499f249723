#include "cnc/view/view_flattening.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/curve_flattening.h"

namespace {

enum TableKind { arc_turns, circle_turns, bezier_weights };

double view_arc_step(double angle, double step) {
    const double widest = std::fabs(angle) / max_view_arc_segments;
    return std::isfinite(widest) && widest > std::fabs(step) ? widest : step;
}

// Keys compared bit for bit: a turn of -0 is another table than one of +0 (the signs of zeros
// pass into the points), and a NaN key still finds its table.
bool same_key(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

// Each table is computed as base's flattening computes its points' turns and weights, so the
// points come out the same to the last bit.
const ViewFlattener::Table& ViewFlattener::table(int kind, double a, double b) {
    for (const Table& t : _tables)
        if (t.kind == kind && same_key(t.a, a) && same_key(t.b, b)) return t;
    Table& t = _tables.size() < kept_tables ? _tables.emplace_back() : _tables[_next++ % kept_tables];
    t.kind = kind;
    t.a = a;
    t.b = b;
    t.values.clear();
    switch (kind) {
        case arc_turns: {
            const int count = curve_segments(a / b);
            const double delta = -(a / count);
            for (int i = 0; i <= count; ++i) t.values.emplace_back(std::cos(delta * i), std::sin(delta * i), 0, 0);
            break;
        }
        case circle_turns: {
            const int count = curve_segments(a);
            for (int i = 0; i <= count; ++i) {
                const double turn = 2 * std::numbers::pi * i / count;
                t.values.emplace_back(std::cos(turn), std::sin(turn), 0, 0);
            }
            break;
        }
        default: {
            const int n = static_cast<int>(a);
            for (int i = 0; i <= n; ++i) t.values.push_back(bernstein3(static_cast<double>(i) / n));
        }
    }
    return t;
}

void ViewFlattener::arc(const float2& start, const float2& center, double angle, double step,
                        std::vector<float2>& out) {
    const Table& turns = table(arc_turns, angle, view_arc_step(angle, step));
    const float2 d = start - center;
    out.clear();
    for (const float4& t : turns.values) out.push_back(center + float2(d.x * t.x - d.y * t.y, d.y * t.x + d.x * t.y));
}

void ViewFlattener::circle(const float2& center, double radius, double segments, std::vector<float2>& out) {
    const Table& turns = table(circle_turns, segments, 0);
    out.clear();
    for (const float4& t : turns.values) out.emplace_back(center.x + radius * t.x, center.y + radius * t.y);
}

void ViewFlattener::bezier(const float2& p1, const float2& p2, const float2& p3, const float2& p4, int n,
                           std::vector<float2>& out) {
    const Table& weights = table(bezier_weights, std::clamp(n, 0, max_curve_segments), 0);
    out.clear();
    for (const float4& w : weights.values) out.push_back(p1 * w.x + p2 * w.y + p3 * w.z + p4 * w.w);
}
