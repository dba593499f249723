// Paths in the top view, the free texts and the dimensions. Saw cuts on the top face are drawn
// as the two edges of their kerf (or as one line), millings as their centre line.
#include <functional>

#include "cnc/export/preprocessor.h"
#include "cnc/formats/dxf_exporter.h"
#include "cnc/formats/dxf_layer_names.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/dimension_geometry.h"

namespace {

// Depth first from the program's children; an inactive element or one in error hides all
// below it. Segments of outline groups are left to the outline pass.
template <class Segment>
void walk_free_segments(IEntityCNC& parent, const std::function<void(Segment&)>& draw) {
    for (int i = 0, n = parent.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> e = parent.get_item(i);
        if (!e || !e->get_active() || e->get_total_has_error()) continue;
        if (const auto segment = query<Segment>(e); segment && e->get_total_exportToCnc() && !e->is_in_outline())
            draw(*segment);
        walk_free_segments(*e, draw);
    }
}

float2 xy(const float3& p) { return {p.x, p.y}; }

}  // namespace

void CDXF::write_lines(IProgramCNC& program) {
    const TExportDxfScheme& s = dxf_scheme_record;
    walk_free_segments<ILineCNC>(program, [&](ILineCNC& line) {
        // Named also where it is not drawn: the name reports a slanted cut.
        const std::string layer = work_layer_name(line, program);
        if (line.get_workingSide() != Side0) return;
        switch (line.get_tool().tool_type) {
            case ttCut:
                if (s.esCutAsMonoline) {
                    line_entity(line.get_origin_pointStart(), line.get_origin_pointEnd(), layer, s.esCutColor);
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
            default: break;
        }
    });
}

void CDXF::write_arcs(IProgramCNC& program) {
    const int32_t colour = dxf_scheme_record.esMillingColor;
    walk_free_segments<IArcCNC>(program, [&](IArcCNC& arc) {
        const std::string layer = work_layer_name(arc, program);
        arc_entity(arc.get_origin_pointStart(), arc.get_origin_pointCenter(), arc.get_workingAngle(), layer, colour);
        add_layer(layer, colour);
    });
}

void CDXF::write_beziers(IProgramCNC& program) {
    const int32_t colour = dxf_scheme_record.esMillingColor;
    walk_free_segments<IBezierCNC>(program, [&](IBezierCNC& curve) {
        const std::string layer = work_layer_name(curve, program);
        bezier_polyline(curve.get_origin_pointStart(), curve.get_origin_pointEnd(), curve.get_origin_P2(),
                        curve.get_origin_P3(), layer, colour);
        add_layer(layer, colour);
    });
}

void CDXF::write_outlines(IProgramCNC& program) { write_outline_children(program, program); }

void CDXF::write_outline_children(IEntityCNC& entity, IProgramCNC& program) {
    const TExportDxfScheme& s = dxf_scheme_record;
    for (int i = 0, n = entity.get_count(); i < n; ++i) {
        const ComPtr<IEntityCNC> e = entity.get_item(i);
        if (!e) continue;
        const ComPtr<IOutlineGroupCNC> group = query<IOutlineGroupCNC>(e->get_parent());
        if (group && e->get_total_exportToCnc() && e->get_active() && e->is_in_outline() && !e->get_total_has_error()) {
            // A group in error is left from its first drawable element on.
            if (group->get_total_has_error()) return;
            std::string layer;
            int32_t colour = s.esMillingColor;
            if (group->get_oneOutline()) {
                layer = outline_layer_name(*group);
            } else if (!supports<IOutlineGroupCNC>(e)) {
                layer = shape_layer_name(program, *e);
                if (const auto segment = query<ISegmentCNC>(e); segment && segment->get_tool().tool_type == ttCut)
                    colour = s.esCutColor;
            }
            if (const auto line = query<ILineCNC>(e)) {
                line_entity(line->get_origin_pointStart(), line->get_origin_pointEnd(), layer, colour);
                add_layer(layer, colour);
            } else if (const auto curve = query<IBezierCNC>(e)) {
                bezier_polyline(curve->get_origin_pointStart(), curve->get_origin_pointEnd(), curve->get_origin_P2(),
                                curve->get_origin_P3(), layer, colour);
                add_layer(layer, colour);
            } else if (const auto arc = query<IArcCNC>(e)) {
                arc_entity(arc->get_origin_pointStart(), arc->get_origin_pointCenter(), arc->get_workingAngle(), layer,
                           colour);
                add_layer(layer, colour);
            }
        }
        if (supports<IGroupCNC>(e)) write_outline_children(*e, program);
    }
}

void CDXF::write_texts() {
    const TExportDxfScheme& s = dxf_scheme_record;
    struct TFreeText {
        const std::string& layer;
        int32_t y;
        const std::string& text;
    };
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
    if (count > 0) add_layer("Dimensions", colour);
    for (int i = 0; i < count; ++i) {
        const ComPtr<IDimensionCNC> dimension = dimensions->get_item(i);
        const TDimensionPoints points = dimension_points(*dimension);
        dimension_entity(xy(points.A), xy(points.CA), xy(points.CB), dimension->get_horizontal() ? 0 : 90, "Dimensions",
                         colour);
    }
}
