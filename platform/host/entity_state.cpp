/*
 * Converts entity kinds to and from their text names, and builds the default rectangular contour
 * of a panel from its size.
 */
#include "platform/host/entity_state.h"

namespace host {

std::string kind_name(EntityKind kind) {
    switch (kind) {
        case EntityKind::part:
            return "part";
        case EntityKind::group:
            return "group";
        case EntityKind::block:
            return "block";
        case EntityKind::mesh:
            return "mesh";
    }
    return "?";
}

// Tries each kind's name in turn; kind is written only on a match, so it keeps its old value when
// false is returned.
bool parse_kind(const std::string& text, EntityKind& kind) {
    for (EntityKind k : {EntityKind::part, EntityKind::group, EntityKind::block, EntityKind::mesh})
        if (kind_name(k) == text) {
            kind = k;
            return true;
        }
    return false;
}

std::vector<Contour> rectangle_contours(const float3& size) {
    // Metres become millimetres, so a size of 0.6 by 0.4 gives the vertices (0,0), (600,0),
    // (600,400), (0,400) in that order.
    double w = size.x * 1000, h = size.y * 1000;
    Contour c(4);
    c[1].x = w;
    c[2].x = w;
    c[2].y = h;
    c[3].y = h;
    return {c};
}

}  // namespace host
