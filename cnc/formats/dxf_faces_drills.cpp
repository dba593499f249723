// The faces of the panel and its drillings. The drawing unfolds the panel around its top face:
// the edges Side1 to Side4 left, below, right and above it, the bottom face right of the right
// edge, each a distance a away from its neighbour.
#include <vector>

#include "cnc/export/export_messages.h"
#include "cnc/formats/dxf_exporter.h"
#include "cnc/formats/dxf_layer_names.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/program_globals.h"

namespace {

// The drillings the frame's walk chooses, each with whether the faces' drillings are still
// drawn there: visit may turn that off for what lies below the drilling it was given (its
// series copies).
template <class Visit>
void walk_drawn_drillings(IEntityCNC& parent, bool faces, Visit& visit) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> e = parent.get_item(i);
        if (!e || is_left_out(*e) || e->get_total_has_error()) continue;
        bool faces_below = faces;
        if (const auto drill = query<IDrillCNC>(e)) visit(drill, faces_below);
        walk_drawn_drillings(*e, faces_below, visit);
    }
}

bool is_edge(TSide side) { return side == Side1 || side == Side2 || side == Side3 || side == Side4; }

}  // namespace

void CDXF::write_faces() {
    const TExportDxfScheme& s = dxf_scheme_record;
    const double a = s.esDistance;
    const double L = plate_size.x, W = plate_size.y, T = plate_size.z;
    const double x0 = L + 2 * a + T;  // where the bottom face begins
    const float2 corners[6][4] = {
        {{0, 0}, {L, 0}, {L, W}, {0, W}},
        {{-a, 0}, {-a - T, 0}, {-a - T, W}, {-a, W}},
        {{0, -a}, {0, -a - T}, {L, -a - T}, {L, -a}},
        {{L + a, 0}, {L + a + T, 0}, {L + a + T, W}, {L + a, W}},
        {{0, W + a}, {0, W + a + T}, {L, W + a + T}, {L, W + a}},
        {{x0, 0}, {x0 + L, 0}, {x0 + L, W}, {x0, W}},
    };
    const int faces = s.esExportOnOneSquare ? 1 : 6;
    for (int side = 0; side < faces; ++side) {
        const std::string layer = face_layer_name(static_cast<TSide>(side));
        add_layer(layer, s.esPlateColor);
        const float2(&c)[4] = corners[side];
        rect_polyline(c[0], c[1], c[2], c[3], layer, s.esPlateColor);
    }
}

void CDXF::write_drills(IProgramCNC& program) {
    // The edges' drillings are drawn after the faces' ones, also below a refused bottom drilling;
    // one walk finds both.
    std::vector<ComPtr<IDrillCNC>> edge_drills;
    auto visit = [&](const ComPtr<IDrillCNC>& drill, bool& faces) {
        const TSide side = drill->get_workingSide();
        if (is_edge(side)) {
            edge_drills.push_back(drill);
        } else if (faces && (side == Side0 || side == Side5)) {
            bool skip_below = false;
            write_drill(*drill, program, skip_below);
            faces = !skip_below;
        }
    };
    walk_drawn_drillings(program, true, visit);
    for (const ComPtr<IDrillCNC>& drill : edge_drills) write_side_drill(*drill, program);
}

void CDXF::write_drill(IDrillCNC& drill, IProgramCNC& program, bool& skip_below) {
    const TExportDxfScheme& s = dxf_scheme_record;
    const TSide side = drill.get_workingSide();
    const int32_t colour = side == Side0 ? s.esDrillColor : s.esDrill_UColor;
    const std::string layer = work_layer_name(drill, program);
    const float3 p = drill.get_origin_point();
    if (s.esExportOnOneSquare || side == Side0) {
        drill_circle(drill, {p.x, p.y}, layer, colour);
        return;
    }
    // A drilling that heads a series is drawn from below whatever the scheme says.
    if (s.esDoNotExportDrillBottom && !drill.get_serie().active) {
        report_work_left_out(drill,
                             "Drilling from underneath not possible - Does not export this processing to \"DXF\".");
        skip_below = true;
        return;
    }
    // The bottom face mirrored into its place right of the right edge. The panel's size as the
    // machine sees it, which is the size the face is drawn with, also for a rotated panel.
    const double a = s.esDistance;
    const double L = plate_size.x, W = plate_size.y, T = plate_size.z;
    if (s.esSide5_Y_OnTop)
        drill_circle(drill, {L + 2 * a + T + p.x, W - p.y}, layer, colour);
    else
        drill_circle(drill, {2 * L + 2 * a + T - p.x, p.y}, layer, colour);
}

void CDXF::drill_circle(IDrillCNC& drill, const float2& centre, const std::string& layer, int32_t colour) {
    if (drill.get_depth() < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    circle_entity(centre, drill.get_diameter(), layer, colour);
    add_layer(layer, colour);
}

void CDXF::write_side_drill(IDrillCNC& drill, IProgramCNC& program) {
    const TExportDxfScheme& s = dxf_scheme_record;
    const std::string layer = work_layer_name(drill, program);
    const float3 p = drill.get_origin_point();
    const double r = drill.get_diameter() / 2, D = drill.get_depth();
    const double a = s.esDistance;
    const double L = plate_size.x, W = plate_size.y, T = plate_size.z;
    // The hole seen from above, as long as the depth and as wide as the diameter, and its
    // centre on the edge's face.
    float2 q[4], centre;
    switch (drill.get_workingSide()) {
        case Side1:
            q[0] = {p.x, p.y - r}, q[1] = {p.x + D, p.y - r}, q[2] = {p.x + D, p.y + r}, q[3] = {p.x, p.y + r};
            centre = {-a - T + p.z, p.y};
            break;
        case Side2:
            q[0] = {p.x - r, p.y}, q[1] = {p.x - r, p.y + D}, q[2] = {p.x + r, p.y + D}, q[3] = {p.x + r, p.y};
            centre = {p.x, -a - T + p.z};
            break;
        case Side3:
            q[0] = {p.x, p.y - r}, q[1] = {p.x - D, p.y - r}, q[2] = {p.x - D, p.y + r}, q[3] = {p.x, p.y + r};
            centre = {L + a + T - p.z, p.y};
            break;
        default:
            q[0] = {p.x - r, p.y}, q[1] = {p.x - r, p.y - D}, q[2] = {p.x + r, p.y - D}, q[3] = {p.x + r, p.y};
            centre = {p.x, W + a + T - p.z};
            break;
    }
    if (D < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    if (s.esExportOnOneSquare)
        for (int i = 0; i < 4; ++i) line_entity(q[i], q[(i + 1) % 4], layer, s.esDrill_HColor);
    else
        circle_entity(centre, drill.get_diameter(), layer, s.esDrill_HColor);
    add_layer(layer, s.esDrill_HColor);
}
