// The contour pieces of the "mpr" writer: the start point a segment opens its contour with,
// and the elements it adds at its end. Every element is kept in the build's element list for
// the contour milling macros.
#include <vector>

#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_coordinates.h"
#include "cnc/formats/mpr_exporter.h"
#include "cnc/model/cut_geometry.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// The depth a joined contour starts at: its outline group's, or that of the segment it starts
// with (in a setup group a segment without a depth takes the one of the members before it).
double joined_start_depth(ISegmentCNC& segment) {
    if (const auto outline = query<IOutlineGroupCNC>(segment.get_parent())) return outline->get_depth();
    return segment.get_depth();
}

}  // namespace

void CMPR::add_contour_element(TKonturType kind, const float2& at, double depth, ISegmentCNC& segment) {
    ++f_kont_nr;
    TKonturEntit element;
    element.kont_parent_nr = f_kont_parent_nr;
    element.kont_nr = f_kont_nr;
    element.kont_type = kind;
    element.kont_x = mpr_number(at.x);
    element.kont_y = mpr_number(at.y);
    element.kont_z = mpr_height(depth);
    if (kind == ktKA)
        if (const auto arc = query<IArcCNC>(&segment)) element.kont_ds = mpr_arc_direction_code(direction_angle(*arc));
    element.kont_cut = &segment;
    fKontury.push_back(std::move(element));
}

std::string CMPR::start_contour(ISegmentCNC& segment) {
    return open_contour(segment, segment.get_depth());
}

std::string CMPR::start_joined_contour(ISegmentCNC& segment) {
    if (f_was_setup) return {};
    f_was_setup = true;
    return open_contour(segment, joined_start_depth(segment));
}

std::string CMPR::open_contour(ISegmentCNC& segment, double depth) {
    f_kont_nr = -1;
    ++f_kont_parent_nr;
    add_contour_element(ktKP, start_point(segment), depth, segment);
    return std::string(crlf) + contour_start_text(fKontury.back(), reference_corner_code(segment));
}

std::string CMPR::line_piece(ISegmentCNC& line, double end_depth) {
    add_contour_element(ktKL, end_point(line), end_depth, line);
    return std::string(crlf) + contour_line_text(fKontury.back()) + std::string(crlf);
}

std::string CMPR::arc_piece(IArcCNC& arc, double end_depth, bool blank_line_before) {
    add_contour_element(ktKA, end_point(arc), end_depth, arc);
    const std::string text = contour_arc_text(fKontury.back(), arc.get_radius());
    return blank_line_before ? std::string(crlf) + text : text;
}

std::string CMPR::curve_pieces(IBezierCNC& curve, double start_depth, double end_depth) {
    const std::vector<float3> points = bezier_polyline3d(start_point(curve), control_point_2(curve),
                                                         control_point_3(curve), end_point(curve), start_depth,
                                                         end_depth);
    std::string text;
    for (std::size_t i = 1; i < points.size(); ++i) {
        add_contour_element(ktKL, {points[i].x, points[i].y}, points[i].z, curve);
        text += crlf;
        text += contour_line_text(fKontury.back());
    }
    return text;
}
