#pragma once
// One keep-flag per point of a polyline, for thinning it out: the first and the last point start
// marked, the others are marked as they are chosen, and copy() gives the marked points in order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "base/vector_types.h"

class TMarkers {
public:
    void init(std::span<const float2> polygon) { init(polygon.size()); }
    void init(std::span<const float3> polygon) { init(polygon.size()); }
    // Raises EListError for an index outside the polygon.
    void mark(std::size_t i);
    // The number of marked points.
    std::size_t count() const;
    // The marked points of the polygon given to init, in their order; a polygon of another
    // length raises EListError.
    std::vector<float2> copy(std::span<const float2> polygon) const;
    std::vector<float3> copy(std::span<const float3> polygon) const;

private:
    void init(std::size_t points);
    template <class P>
    std::vector<P> copy_marked(std::span<const P> polygon) const;

    std::vector<uint8_t> _items;
};
