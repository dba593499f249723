/*
 * Keeps one byte flag per polyline point. init clears the flags and marks both ends, mark sets one
 * flag after a bounds check, and copy filters a polygon of the same length through the flags in
 * order.
 */
#include "base/point_markers.h"

#include <algorithm>
#include <string>

#include "platform/runtime/exception.h"

// One point gets a single flag, marked as both ends; zero points leave no flags.
void TMarkers::init(std::size_t points) {
    _items.assign(points, 0);
    if (points > 0) {
        _items.front() = 1;
        _items.back() = 1;
    }
}

void TMarkers::mark(std::size_t i) {
    if (i >= _items.size())
        throw EListError("Marker index out of bounds (" + std::to_string(i) + ")");
    _items[i] = 1;
}

std::size_t TMarkers::count() const {
    return static_cast<std::size_t>(std::count_if(_items.begin(), _items.end(), [](uint8_t m) { return m != 0; }));
}

template <class P>
std::vector<P> TMarkers::copy_marked(std::span<const P> polygon) const {
    if (polygon.size() != _items.size())
        throw EListError("The polygon has " + std::to_string(polygon.size()) + " points, the markers " +
                         std::to_string(_items.size()));
    std::vector<P> kept;
    // Reserves exactly the marked count, so the filter never reallocates.
    kept.reserve(count());
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (_items[i]) kept.push_back(polygon[i]);
    return kept;
}

std::vector<float2> TMarkers::copy(std::span<const float2> polygon) const {
    return copy_marked(polygon);
}

std::vector<float3> TMarkers::copy(std::span<const float3> polygon) const {
    return copy_marked(polygon);
}
