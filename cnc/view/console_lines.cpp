/*
 * Builds the console's text for one CNC element: a name line and a kind line, with an error line
 * before them and a series line after them when needed. Each piece comes from label helpers that
 * set an expression beside the value it evaluates to. The kind line is chosen by asking the
 * element which interface it supports, and the first match wins. Cuts, arcs and curves share their
 * point and tool pieces through two helpers.
 */
#include "cnc/view/console_lines.h"

#include "cnc/model/console_texts.h"
#include "cnc/model/enum_texts.h"

namespace {

std::string name_line(IEntityCNC& e) {
    return label_text("NAME=", e.get_name()) + label_text("   COMMENT=", e.get_comment()) +
           label_yes_no("   EXPORT CNC=", e.get_exportToCnc()) +
           label_expr_yes_no("   ACTIVE IF=", e.get_active_exp(), e.get_active());
}

std::string serie_line(const TSerie& s) {
    return "    SERIE =>" + label_yes_no("   ACTIVE ", s.active) +
           label_expr_integer("   QUANTITY=", s.quantityExp, s.quantity) +
           label_expr_number("   LENGTH=", s.lengthExp, s.length) +
           label_expr_number("   DISTANCE=", s.distanceExp, s.distance) +
           label_expr_number("   ANGLE=", s.angleExp, s.angle) + label_yes_no("   PRIOR QUANTITY=", s.priorQuant);
}

// Lifts a plan point onto z = 0, so (10, 20) prints as (10, 20, 0) on a cut's line.
float3 flat(const float2& p) { return float3(p.x, p.y, 0); }

// Start and end of a segment: the summed points, then the expressions with their values.
std::string segment_points(ISegmentCNC& s, bool three_coordinates) {
    const float2 start = s.get_origin_pointStart();
    const float2 end = s.get_origin_pointEnd();
    // A cut passes true and prints its summed points with a zero z; arcs and curves pass false and
    // print two coordinates.
    const std::string sums = three_coordinates ? label_float3("   POINT START Σ=", flat(start)) +
                                                     label_float3("   POINT END Σ=", flat(end))
                                               : label_float2("   POINT START Σ=", start) +
                                                     label_float2("   POINT END Σ=", end);
    return sums + label_point2d("   POINT START=", s.get_pointStartExp(), s.get_pointStart()) +
           label_point2d("   POINT END=", s.get_pointEndExp(), s.get_pointEnd());
}

// Width, depth and tool of a cut, an arc or a curve.
std::string cut_technology(ISegmentCNC& s) {
    return label_correction("   CORRECTION=", s.get_correction()) +
           label_expr_number("   TH=", s.get_thicknesExp(), s.get_thicknes()) +
           label_expr_number("   DP=", s.get_depth_expression(), s.get_depth()) +
           label_text("   #T=", s.get_tool().tool_idt);
}

std::string kind_line(const ComPtr<IEntityCNC>& e) {
    // Groups are tested first and only for support, since their line needs nothing beyond the
    // offsets of IEntityCNC itself.
    if (supports<IGroupCNC>(e))
        return "GROUP =>" + label_float3("    OFFSET=", e->get_offset()) +
               label_float3("    OFFSET Σ=", e->get_total_offset());
    if (const auto d = query<IDrillCNC>(e))
        return "DRILL =>" + label_side("   SIDE=", d->get_side()) + label_float3("   POINT Σ=", d->get_origin_point()) +
               label_point3d("   POINT=", d->get_point_expression(), d->get_point()) +
               label_expr_number("   Ø=", d->get_diameter_expression(), d->get_diameter()) +
               label_expr_number("   DP=", d->get_depth_expression(), d->get_depth()) +
               label_speed_immersion("   SI=", d->get_speed_immersion()) + label_text("   #T=", d->get_tool().tool_idt);
    if (const auto h = query<IHelperCNC>(e))
        return "HELPER =>" + label_side("   SIDE=", h->get_side()) +
               label_float3("   POINT Σ=", h->get_origin_point()) +
               label_point3d("   POINT=", h->get_point_expression(), h->get_point());
    // The straight cut is the only segment kind whose points print with three coordinates.
    if (const auto l = query<ILineCNC>(e)) return "CUT =>" + segment_points(*l, true) + cut_technology(*l);
    if (const auto a = query<IArcCNC>(e))
        return "ARC =>" + segment_points(*a, false) + label_float2("   POINT CENTER Σ=", a->get_origin_pointCenter()) +
               label_point2d("   POINT CENTER=", a->get_pointCenterExp(), a->get_pointCenter()) +
               label_expr_number("   RADIUS=", a->get_radiusExp(), a->get_radius()) +
               label_expr_number("   ANGLE=", a->get_angleExp(), a->get_angle()) + cut_technology(*a);
    // An IBezierCNC element adds its two extra points, summed and as expressions, before the
    // shared tool columns.
    if (const auto b = query<IBezierCNC>(e))
        return "ARC =>" + segment_points(*b, false) + label_float2("   POINT 2 Σ=", b->get_origin_P2()) +
               label_float2("   POINT 3 Σ=", b->get_origin_P3()) +
               label_point2d("   POINT 2=", b->get_P2Exp(), b->get_P2()) +
               label_point2d("   POINT 3=", b->get_P3Exp(), b->get_P3()) + cut_technology(*b);
    // Any other kind gives an empty text, which console_lines still adds as a line of its own.
    return {};
}

}  // namespace

std::vector<std::string> console_lines(const ComPtr<IEntityCNC>& element) {
    std::vector<std::string> lines;
    // A nil element gives no lines at all, so the console is left empty.
    if (!element) return lines;
    // The error line goes first so it stands at the top of the console.
    if (element->get_has_error()) lines.emplace_back(console_error_line);
    lines.push_back(name_line(*element));
    lines.push_back(kind_line(element));
    const TSerie serie = element->get_serie();
    // The series line is added only for an active series, which keeps the total between two and
    // four lines.
    if (serie.active) lines.push_back(serie_line(serie));
    return lines;
}
