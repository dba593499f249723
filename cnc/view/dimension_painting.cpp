// One dimension in the scene: its text, line, two ticks and two extension lines.
#include "cnc/config/config.h"
#include "cnc/model/dimension_geometry.h"
#include "cnc/model/number_texts.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/work_geometry.h"

namespace {

struct DimensionLook {
    IInterface* dimension;
    bool pickable;
    scene::Color colour;
};

void add_dimension_segment(TGLPainter& p, const DimensionLook& look, const float3& from, const float3& to,
                           uint16_t dash, bool pickable, float tag) {
    scene::Polyline& line = p.dum_dim->add<scene::Polyline>();
    line.nodes = {to_scene(from), to_scene(to)};
    line.width = 1;
    line.pickable = pickable;
    set_tag(line, pickable ? look.dimension : nullptr, tag);
    line.color = look.colour;
    line.stipple = dash;
}

// Centred on `at` moved 2.5 mm toward -y (toward -x, read upward, for a vertical dimension),
// laid on its bottom line. One font pixel is a tenth of a millimetre: the label grows with the
// font size the user sets.
void add_dimension_text(TGLPainter& p, const DimensionLook& look, const std::string& text, const float3& at,
                        bool horizontal) {
    scene::FlatText& label = p.dum_dim->add<scene::FlatText>();
    label.text = text;
    label.font = &p.font_gl->font();
    label.h_align = scene::HAlign::centre;
    label.v_align = scene::VAlign::bottom;
    label.two_sided = true;
    label.pickable = look.pickable;
    set_tag(label, look.pickable ? look.dimension : nullptr, tag_dimension_line);
    label.color = look.colour;
    label.position = to_scene(at);
    if (horizontal) {
        label.position.y -= 0.0025;
    } else {
        label.position.x -= 0.0025;
        label.roll(-90);
    }
    label.scale = {0.0001, 0.0001, 0.0001};
}

}  // namespace

void paint_dimension(TGLPainter& p, IDimensionCNC& dimension, uint8_t phase) {
    p.font_gl->set_size_points(GetConfig()->get_dimensioning_font_size());
    const TDimensionPoints d = dimension_points(dimension);
    const ComPtr<IDimensionStan> state = dimension_state();
    const bool current = state && same_dimension(state->dim_current().get(), &dimension);
    const DimensionLook look{&dimension, phase == 1, current ? view_colours::blue : view_colours::black};
    const bool horizontal = dimension.get_horizontal();

    if (horizontal)
        add_dimension_text(p, look, format_number(std::fabs(d.B.x - d.A.x)),
                           float3((d.A.x + d.B.x) / 2, d.B.y + 2, d.B.z), true);
    else
        add_dimension_text(p, look, format_number(std::fabs(d.B.y - d.A.y)),
                           float3(d.B.x + 2, (d.A.y + d.B.y) / 2, d.B.z), false);

    // The ticks before the line: of objects at the same depth the first one picked wins, and a
    // press at either end of the line must grab that end's tick.
    const float3 tick(2, 2, 0);
    add_dimension_segment(p, look, d.A - tick, d.A + tick, dash_solid, look.pickable, tag_dimension_start);
    add_dimension_segment(p, look, d.B - tick, d.B + tick, dash_solid, look.pickable, tag_dimension_end);
    add_dimension_segment(p, look, d.A, d.B, dash_solid, look.pickable, tag_dimension_line);
    if (horizontal) {
        add_dimension_segment(p, look, d.A, float3(d.A.x, d.CA.y, d.A.z), dash_extension, false, tag_none);
        add_dimension_segment(p, look, d.B, float3(d.B.x, d.CB.y, d.B.z), dash_extension, false, tag_none);
    } else {
        add_dimension_segment(p, look, d.A, float3(d.CA.x, d.A.y, d.A.z), dash_extension, false, tag_none);
        add_dimension_segment(p, look, d.B, float3(d.CB.x, d.B.y, d.B.z), dash_extension, false, tag_none);
    }
}
