#pragma once
// Arcs as the 3-D view draws them. The view steps along an arc by a fixed angle, but never makes
// more segments than a screen can show: an arc through many turns (or an absurd angle) repeats
// the same circle, and a million segments of it would only stall the view.
#include <vector>

#include "base/vector_types.h"

inline constexpr int max_view_arc_segments = 4096;

// The view's curves flattened to the very points of flatten_arc, flatten_circle and
// flatten_bezier, into buffers the caller keeps, from the sines and cosines (or Bézier weights) of
// the last few steps: every tool circle and end cap of a paint turns by the same steps, the edges
// of an arc by those of its centre line, and most arcs of a program by those of another.
class ViewFlattener {
public:
    // flatten_arc with the step widened where the arc would need more than max_view_arc_segments.
    void arc(const float2& start, const float2& center, double angle, double step, std::vector<float2>& out);
    void circle(const float2& center, double radius, double segments, std::vector<float2>& out);
    void bezier(const float2& p1, const float2& p2, const float2& p3, const float2& p4, int n,
                std::vector<float2>& out);

private:
    // Per point its turn's cosine and sine (a Bézier curve's: its four weights), for the key.
    struct Table {
        int kind = -1;
        double a = 0, b = 0;
        std::vector<float4> values;
    };
    const Table& table(int kind, double a, double b);

    static constexpr std::size_t kept_tables = 4;
    std::vector<Table> _tables;
    std::size_t _next = 0;  // the table replaced next
};
