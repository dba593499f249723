#pragma once
// What the painter draws for the board and each kind of element: the steps of TGLPainter's
// paints and the primitives they are made of. Coordinates come in millimetres from the board's
// origin corner; a depth d below the top face lies at z = T - d.
#include <span>
#include <vector>

#include "base/vector_types.h"
#include "cnc/model/cnc_interfaces.h"
#include "cnc/view/gl_painter.h"
#include "cnc/view/view_flattening.h"
#include "cnc/view/work_values.h"
#include "platform/scene/color.h"

namespace view_colours {
inline constexpr scene::Color black{0, 0, 0, 1};
inline constexpr scene::Color blue{0, 0, 1, 1};
inline constexpr scene::Color red{1, 0, 0, 1};
inline constexpr scene::Color green{0, 0.5f, 0, 1};
inline constexpr scene::Color orange{1, 127.0f / 255, 0, 1};
inline constexpr scene::Color dark_grey{0.05f, 0.05f, 0.05f, 1};
inline constexpr scene::Color brown{165.0f / 255, 42.0f / 255, 42.0f / 255, 1};
inline constexpr scene::Color grey{0.5f, 0.5f, 0.5f, 1};
}  // namespace view_colours

inline constexpr uint16_t dash_solid = 0xFFFF;
inline constexpr uint16_t dash_help = 999;
inline constexpr uint16_t dash_extension = 52428;  // $CCCC

// Millimetres to the scene's metres.
scene::Vec3 to_scene(const float3& mm);

// What the works of one paint share, looked up once for them all: the drawing switches, the
// materials of their solids and the colours of their lines, and the flattening of their curves.
struct WorkKit {
    explicit WorkKit(const TGLPainter& p);

    bool help_lines, directions, axes;
    scene::MaterialRef focused, drill_exported, direction, not_exported, transparent, points;
    scene::Color focused_line, not_exported_line;  // a line "in" those materials
    scene::Heading down;  // of centre rods and of holes drilled from the top
    ViewFlattener curves;
    // The points of a work's curves while it is drawn: its path and the edges of its band, and
    // a tool circle or end cap.
    std::vector<float2> path, edge1, edge2, round;
};

// One work being drawn: what all of its objects share.
struct WorkPaint {
    TGLPainter& p;
    WorkKit& kit;
    IInterface* tag;  // the work
    bool focused;     // it or an ancestor is focused
    bool exported;    // exported on its whole path
    double T;         // the top face, millimetres
    double L, W;      // the board's length and width, millimetres

    WorkPaint(TGLPainter& painter, WorkKit& kit, const WorkValues& work);
    float3 top(const float2& q, double depth = 0) const { return make_float3(q, T - depth); }
};

// Steps of _paint.
void paint_plate_edges(TGLPainter& p);
void paint_veneers(TGLPainter& p);
// The works walk and, when asked, the contour pass, each run of neighbouring elements of the
// program into a group of its own in the works layer (one element a group up to 64 elements).
// A group is built again only when what its works are drawn from changed.
void paint_works(TGLPainter& p, bool contour);

// Step of _paint_dimensions; pickable while no button is held (phase 1).
void paint_dimension(TGLPainter& p, IDimensionCNC& dimension, uint8_t phase);

// Primitives (all into the works layer).
// A line of the work: blue and wider under focus, dashed in the not exported look, else in the colour.
scene::Polyline& style_work_line(WorkPaint& w, const scene::Color& colour);
void add_depth_wall(WorkPaint& w, std::span<const float2> points, double a, double b,
                    const scene::Color& colour = view_colours::black);
void add_centre_wall(WorkPaint& w, const float2& s, const float2& e, double a, double b);
void add_tool_circle(WorkPaint& w, const float2& m, double diameter, double depth);
void add_tool_end_cap(WorkPaint& w, const float2& q, const float2& m, double depth);
void add_centre_rod(WorkPaint& w, const float2& m, double length);
void add_direction_cone(WorkPaint& w, const float3& from, const float3& to);  // z: depth
void add_snap_sphere(WorkPaint& w, const float2& point, TDimensionContact code);
void add_help_line(WorkPaint& w, const float2& a, const float2& b, double depth);
void add_reference_line(WorkPaint& w, const scene::Color& colour, const float3& from, const float3& to);
void add_reference_lines(WorkPaint& w, TCorner corner, const float2& q);
