// Paths in the top view, the free texts and the dimensions. Saw cuts on the top face are drawn
// as the two edges of their kerf (or as one line), millings as their centre line.
#include "cnc/export/preprocessor.h"
#include "cnc/formats/dxf_exporter.h"
#include "cnc/formats/dxf_layer_names.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/dimension_geometry.h"

namespace {

// Drops z. The kerf corners are three-dimensional, and the drawing is made in the plane.
float2 xy(const float3& p) { return {p.x, p.y}; }

}  // namespace

void CDXF::write_lines(IProgramCNC& program) {
    const TExportDxfScheme& s = dxf_scheme_record;
    walk_standalone_lines(program, [&](ILineCNC& line) {
        // Named also where it is not drawn: the name reports a slanted cut.
        const std::string layer = work_layer_name(line, program);
        if (!on_top_face(line, "dxf")) return;
        switch (line.get_tool().tool_type) {
            case ttCut:
                // A monoline cut is drawn as one line between the origin points, as a milling is.
                // Otherwise the band corners c1 to c3 and c2 to c4 are drawn as the two edges of
                // the kerf.
                if (s.esCutAsMonoline) {
                    line_entity(line.get_origin_pointStart(), line.get_origin_pointEnd(), layer, s.esCutColor);
                    // add_layer follows every entity drawn, with that entity's layer and colour,
                    // so each layer an entity uses is passed on to the table.
                    add_layer(layer, s.esCutColor);
                } else {
                    const TBandCorners<float3> band = cut_corners(line);
                    line_entity(xy(band.c1), xy(band.c3), layer, s.esCutColor);
                    add_layer(layer, s.esCutColor);
                    line_entity(xy(band.c2), xy(band.c4), layer, s.esCutColor);
                    add_layer(layer, s.esCutColor);
                }
                break;
            case ttMilling:
                line_entity(line.get_origin_pointStart(), line.get_origin_pointEnd(), layer, s.esMillingColor);
                add_layer(layer, s.esMillingColor);
                break;
            // A line whose tool is neither a saw nor a mill draws nothing. Its name was still
            // built above.
            default: break;
        }
    }, TSetupMembers::included);
}

// Arcs always take the milling colour, whatever their tool. Unlike lines, they are named only once
// they pass the top-face check.
void CDXF::write_arcs(IProgramCNC& program) {
    const int32_t colour = dxf_scheme_record.esMillingColor;
    walk_standalone_arcs(program, [&](IArcCNC& arc) {
        if (!on_top_face(arc, "dxf")) return;
        const std::string layer = work_layer_name(arc, program);
        arc_entity(arc.get_origin_pointStart(), arc.get_origin_pointCenter(), arc.get_workingAngle(), layer, colour);
        add_layer(layer, colour);
    }, TSetupMembers::included);
}

// The curve is drawn as a polyline through start, end and the two control points P2 and P3, all in
// origin coordinates.
void CDXF::write_beziers(IProgramCNC& program) {
    const int32_t colour = dxf_scheme_record.esMillingColor;
    walk_standalone_beziers(program, [&](IBezierCNC& curve) {
        if (!on_top_face(curve, "dxf")) return;
        const std::string layer = work_layer_name(curve, program);
        bezier_polyline(curve.get_origin_pointStart(), curve.get_origin_pointEnd(), curve.get_origin_P2(),
                        curve.get_origin_P3(), layer, colour);
        add_layer(layer, colour);
    }, TSetupMembers::included);
}

void CDXF::write_outlines(IProgramCNC& program) {
    const TExportDxfScheme& s = dxf_scheme_record;
    // For a one-outline group the top-face test is made once for the whole group. Otherwise it is
    // made for each segment in the loop below.
    walk_outline_groups(program, [&](IOutlineGroupCNC& group, const std::vector<TPathRun>& runs) {
        // A one-outline group lies on one layer named after the group.
        if (group.get_oneOutline() && !on_top_face(group, "dxf")) return;
        const std::string group_layer = group.get_oneOutline() ? outline_layer_name(group) : std::string();
        for (const TPathRun& run : runs)
            for (const ComPtr<ISegmentCNC>& e : run) {
                std::string layer = group_layer;
                int32_t colour = s.esMillingColor;
                // Segments of other groups are named one by one through shape_layer_name. A saw
                // segment takes the cut colour, and every other segment keeps the milling colour.
                if (!group.get_oneOutline()) {
                    if (!on_top_face(*e, "dxf")) continue;
                    layer = shape_layer_name(program, *e);
                    if (e->get_tool().tool_type == ttCut) colour = s.esCutColor;
                }
                // The segment kinds are tested as line, then Bezier, then arc. A segment of none
                // of these kinds draws nothing, but add_layer below still runs for it.
                if (supports<ILineCNC>(e)) {
                    line_entity(e->get_origin_pointStart(), e->get_origin_pointEnd(), layer, colour);
                } else if (const auto curve = query<IBezierCNC>(e)) {
                    bezier_polyline(curve->get_origin_pointStart(), curve->get_origin_pointEnd(),
                                    curve->get_origin_P2(), curve->get_origin_P3(), layer, colour);
                } else if (const auto arc = query<IArcCNC>(e)) {
                    arc_entity(arc->get_origin_pointStart(), arc->get_origin_pointCenter(), arc->get_workingAngle(),
                               layer, colour);
                }
                add_layer(layer, colour);
            }
    });
}

void CDXF::write_texts() {
    const TExportDxfScheme& s = dxf_scheme_record;
    struct TFreeText {
        const std::string& layer;
        int32_t y;
        const std::string& text;
    };
    // Fixed drawing positions: x is 10 for all three, and y is 35, 20 and 5 from the first text to
    // the third.
    const TFreeText texts[] = {{s.esTekst_layer_name1, 35, s.esTekst1},
                               {s.esTekst_layer_name2, 20, s.esTekst2},
                               {s.esTekst_layer_name3, 5, s.esTekst3}};
    // Their layers stay out of the table: a text lies on a layer some other entity names.
    for (int i = 0; i < 3 && i < s.esTekst_counter; ++i)
        mtext_entity(texts[i].layer, s.esTekstColor, 10, texts[i].y, PreprocessorInstance().aplly(texts[i].text));
}

void CDXF::write_dimensions(IProgramCNC& program) {
    const int32_t colour = dxf_scheme_record.esDimensionColor;
    const ComPtr<IDimensionsCNC> dimensions = program.get_dimensions();
    const int count = dimensions->get_count();
    // The fixed layer "Dimensions" is added only when at least one dimension exists, and only
    // once, before any dimension is drawn.
    if (count > 0) add_layer("Dimensions", colour);
    for (int i = 0; i < count; ++i) {
        const ComPtr<IDimensionCNC> dimension = dimensions->get_item(i);
        const TDimensionPoints points = dimension_points(*dimension);
        // Horizontal dimensions are drawn at angle 0 and all others at 90. The four points are
        // flattened to the plane.
        dimension_entity(xy(points.A), xy(points.B), xy(points.CA), xy(points.CB), dimension->get_horizontal() ? 0 : 90,
                         "Dimensions", colour);
    }
}
