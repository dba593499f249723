/*
 * Resolves dimension ties to points. An element is found by probing its interfaces in turn and
 * asking for the contact's point; drillings go through the plan box their hole occupies.
 * dimension_points then combines the two tie points with the offset into the line ends and the
 * extension-line targets. Unresolvable contacts travel as NaN until tie_point replaces them with
 * the origin, and only plate-bound ends are clamped onto the board. Everything is read from the
 * model, the shared plate_size and the mirror flag; nothing is written back.
 */
#include "cnc/model/dimension_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cnc/model/path_interfaces.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/program_interfaces.h"
#include "cnc/model/work_interfaces.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
const float2 no_point{nan_value};

// What a drilling occupies in plan: from lo to hi along x and y.
struct TDrilledBox {
    float2 lo, hi;
    float2 centre() const { return {(lo.x + hi.x) / 2, (lo.y + hi.y) / 2}; }
};

// Side1 to Side4 drillings extend D from p along +x, +y, -x and -y, d wide across; any other side
// is a square of side d about p. Example: Side1, p=(100,50), d=8, D=30 gives lo=(100,46),
// hi=(130,54) and centre (115,50).
TDrilledBox drilled_box(TSide side, const float2& p, double d, double D) {
    const double r = d / 2;
    switch (side) {
        case Side1:
            return {{p.x, p.y - r}, {p.x + D, p.y + r}};
        case Side2:
            return {{p.x - r, p.y}, {p.x + r, p.y + D}};
        case Side3:
            return {{p.x - D, p.y - r}, {p.x, p.y + r}};
        case Side4:
            return {{p.x - r, p.y - D}, {p.x + r, p.y}};
        default:
            return {{p.x - r, p.y - r}, {p.x + r, p.y + r}};
    }
}

float2 start_or_end(TDimensionContact contact, const float2& start, const float2& end) {
    if (contact == dc_start) return start;
    if (contact == dc_koniec) return end;
    return no_point;
}

float2 segment_contact(ISegmentCNC& segment, TDimensionContact contact) {
    return start_or_end(contact, segment.get_origin_pointStart(), segment.get_origin_pointEnd());
}

float2 plate_contact(TDimensionContact contact) {
    const TDimensionContact working = to_working_contact(contact);
    // Start and end go through the mirror swap, while down and top do not: on a mirrored part
    // dc_start gives (L, W) but dc_down still gives (0, 0).
    if (working == dc_start || contact == dc_down) return {0, 0};
    if (working == dc_koniec || contact == dc_top) return {plate_size.x, plate_size.y};
    return no_point;
}

float2 contact_point_2d(IInterface* entity, TDimensionContact contact, bool horizontal) {
    if (auto drill = query<IDrillCNC>(entity)) {
        const float3 p = drill->get_origin_point();
        return drilling_contact_point(drill->get_side(), {p.x, p.y}, drill->get_diameter(), drill->get_depth(),
                                      contact, horizontal);
    }
    // A helper point answers any contact with its own position.
    if (auto helper = query<IHelperCNC>(entity)) {
        const float3 p = helper->get_origin_point();
        return {p.x, p.y};
    }
    if (auto line = query<ILineCNC>(entity)) return segment_contact(*line, contact);
    if (auto arc = query<IArcCNC>(entity))
        return contact == dc_cent ? arc->get_origin_pointCenter() : segment_contact(*arc, contact);
    if (auto bezier = query<IBezierCNC>(entity)) {
        if (contact == dc_P2) return bezier->get_origin_P2();
        if (contact == dc_P3) return bezier->get_origin_P3();
        return segment_contact(*bezier, contact);
    }
    if (supports<IPlateCNC>(entity)) return plate_contact(contact);
    return no_point;
}

bool is_finite(const float3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool is_bound(IDimensionTieCNC& tie) { return static_cast<bool>(tie.get_entity()); }
bool is_bound_to_plate(IDimensionTieCNC& tie) { return supports<IPlateCNC>(tie.get_entity()); }

// A point moved onto the board edge: NaN goes to 0.
double clamp_to_board(double value, double size) {
    // Example with size 600: -5 and NaN give 0, 900 gives 600, and 250 stays.
    if (std::isnan(value) || value < 0) return 0;
    return std::min(value, size);
}

}  // namespace

float2 drilling_contact_point(TSide side, const float2& p, double d, double D, TDimensionContact contact,
                              bool horizontal) {
    const TDrilledBox box = drilled_box(side, p, d, D);
    const float2 c = box.centre();
    if (contact == dc_drill) return c;
    // Only the rims of a drilling in a face follow the mirror flag along x.
    const bool face = side != Side1 && side != Side2 && side != Side3 && side != Side4;
    if (horizontal) {
        // Horizontal measures along x at the box's mid y, vertical along y at its mid x. With the
        // Side1 box above, horizontal dc_start gives (100,50) and dc_koniec gives (130,50).
        return start_or_end(face ? to_working_contact(contact) : contact, {box.lo.x, c.y}, {box.hi.x, c.y});
    }
    return start_or_end(contact, {c.x, box.lo.y}, {c.x, box.hi.y});
}

float3 contact_point(IInterface* entity, TDimensionContact contact, bool horizontal) {
    return make_float3(contact_point_2d(entity, contact, horizontal), plate_size.z);
}

float3 tie_point(IDimensionTieCNC& tie, bool horizontal) {
    const ComPtr<IInterface> entity = tie.get_entity();
    const float3 p = entity ? contact_point(entity.get(), tie.get_contact(), horizontal) : tie.get_value();
    return is_finite(p) ? p : float3{0, 0, 0};
}

TDimensionPoints dimension_points(IDimensionCNC& dimension) {
    const bool h = dimension.get_horizontal();
    const float3 O = dimension.get_offset();
    const double T = plate_size.z;
    const ComPtr<IDimensionTieCNC> start = dimension.get_start();
    const ComPtr<IDimensionTieCNC> end = dimension.get_koniec();

    TDimensionPoints r;
    // Both ties are dereferenced, so a dimension must hold a start and an end tie, as CDimension's
    // constructor provides.
    r.A = tie_point(*start, h);
    r.CA = r.A;
    const float3 end_point = tie_point(*end, h);
    if (!is_bound(*end)) {
        // The line runs through the free end's stored point.
        r.B = {end_point.x, end_point.y, T};
        r.CB = r.B;
    } else {
        // The line runs through the offset point.
        r.CB = end_point;
        // A horizontal line sits at the offset's y, a vertical one at its x. Example: horizontal,
        // end bound at (300,80), O.y=-20 gives CB=(300,80,T) and B=(300,-20,T); a start bound at
        // (100,50) then gives A=(100,-20,T) and CA=(100,50,T).
        r.B = h ? float3{end_point.x, O.y, T} : float3{O.x, end_point.y, T};
    }
    if (h) {
        if (is_bound(*start))
            r.A = {r.A.x, O.y, T};
        else
            r.A = r.CA = {r.A.x, r.A.y, T};
        // A takes B's y in every horizontal case, so a free end's stored y sets the height of the
        // whole line.
        r.A.y = r.B.y;
    } else {
        r.A.x = r.B.x;
    }

    // An end on a board edge reaches the nearest point of that edge.
    if (is_bound_to_plate(*start)) {
        if (h)
            r.CA.y = clamp_to_board(r.A.y, plate_size.y);
        else
            r.CA.x = clamp_to_board(r.A.x, plate_size.x);
    }
    if (is_bound_to_plate(*end)) {
        if (h)
            r.CB.y = clamp_to_board(r.B.y, plate_size.y);
        else
            r.CB.x = clamp_to_board(r.B.x, plate_size.x);
    }
    return r;
}
