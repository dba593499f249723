/*
 * Carries out the painter's three operations. _paint rebuilds the board cube, the edge layer, the
 * works and the snap line. _paint_dimensions rebuilds the dimension layer. change_view points the
 * gizmo camera and turns its labels. Each operation holds an EditorScope for its whole run, so the
 * helpers reached through *this see the editor only while it runs. Both paints shape the snap line
 * through prepare_snap_line before they call ensure_dimension_state. A material missing from the
 * library ends a paint with an exception.
 */
#include "cnc/view/gl_painter.h"

#include <stdexcept>

#include "cnc/config/config.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/mouse_phase.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/work_geometry.h"

namespace {

// Assigns only a value that differs as single precision, the precision sizes are drawn in.
void assign_single(double& field, double value) {
    // Sizes that differ only in digits beyond single precision leave the field as it is. For
    // example, 0.6 against 0.6000000001 writes nothing.
    if (static_cast<float>(field) != static_cast<float>(value)) field = value;
}

void ensure_dimension_state(const ComPtr<IEditorCNC>& editor) {
    // The dimensioning state is shared and made only when none exists, with the editor of that
    // paint; later paints, even with another editor, keep it.
    if (!dimension_stan) dimension_stan = make_object<TDimensionStan>(editor);
}

// The gizmo camera's position, its looking direction and its up vector for one fixed view.
struct GizmoPlacement {
    scene::Vec3 position, direction, up;
};

// Where the gizmo camera stands for each view but the perspective one.
constexpr GizmoPlacement gizmo_placements[] = {
    {{0.15, 0.15, 20}, {0, 0, -1}, {0, 1, 0}},    // vFront
    {{-20, 0.15, 0.15}, {1, 0, 0}, {0, 1, 0}},    // vLeft
    {{0.15, -20, 0.15}, {0, 1, 0}, {0, 0, 1}},    // vDown
    {{20, 0.15, 0.15}, {-1, 0, 0}, {0, 1, 0}},    // vRigth
    {{0.15, 20, 0.15}, {0, -1, 0}, {-1e-8, 0, -1}},  // vUp: x not quite 0
    {{0.15, 0.15, -20}, {0, 0, 1}, {0, 1, 0}},    // vBack
};

// Which way the gizmo labels face for a view. Front, and any view not listed here, including
// perspective, face +z.
scene::Vec3 label_direction(TViewFrom view) {
    switch (view) {
        case vLeft: return {-1, 0, 0};
        case vDown: return {0, -1, 0};
        case vRigth: return {1, 0, 0};
        case vUp: return {0, 1, 0};
        case vBack: return {0, 0, -1};
        default: return {0, 0, 1};
    }
}

}  // namespace

// The reference is always valid, because material_ref throws rather than return null.
const scene::Material& TGLPainter::material(const char* name) const { return *material_ref(name); }

scene::MaterialRef TGLPainter::material_ref(const char* name) const {
    // A painter without a material library fails the same way as an unknown name.
    scene::MaterialRef m = materials ? materials->find(name) : nullptr;
    if (!m) throw std::runtime_error(std::string("the view has no material ") + name);
    return m;
}

void TGLPainter::_paint(const ComPtr<IEditorCNC>& editor) {
    EditorScope scope(*this, editor);
    // The board cube is sized first; the edge and works layers are laid over it.
    paint_plate();
    const ComPtr<IConfigCNC> config = GetConfig();
    {
        // Built aside: the layer changes, and is drawn again, only when its lines do.
        scene::Group edges;
        // shown must point at the viewer's edge group; the painting helpers draw into whatever
        // dum_plate_edges points at.
        scene::Group* const shown = dum_plate_edges;
        dum_plate_edges = &edges;
        paint_plate_edges(*this);
        if (config->get_paint_veneers()) paint_veneers(*this);
        dum_plate_edges = shown;
        // The children move into the shown group only when they differ, so an unchanged edge layer
        // is left as it was.
        if (!scene::same_children(edges, *shown)) shown->take_children(edges);
    }
    // Places the arrows group 0.1 scene units off the board's corner, outside both its x and y
    // edges.
    arrows->position = {-0.1, -0.1, 0};
    paint_works(*this, config->get_paint_contour());
    prepare_snap_line();
    ensure_dimension_state(editor);
    // What the dimensioning state had picked was picked in the layers just rebuilt.
    if (const ComPtr<IDimensionStan> state = dimension_state()) state->forget_picks();
}

// The cube is placed by its centre, so setting its position to half of each size puts its corner
// at the origin. For example, a size of (0.6, 0.4, 0.018) gives a centre at (0.3, 0.2, 0.009).
void TGLPainter::paint_plate() {
    const scene::Vec3 size = to_scene(plate_size);
    assign_single(plate->size.x, size.x);
    assign_single(plate->size.y, size.y);
    assign_single(plate->size.z, size.z);
    plate->position = {size.x / 2, size.y / 2, size.z / 2};
}

void TGLPainter::_paint_dimensions(const ComPtr<IEditorCNC>& editor) {
    EditorScope scope(*this, editor);
    // The scene update is held for the whole operation, including the early return when dimensions
    // are off.
    scene::SceneUpdate update(*scene);
    // The layer is emptied before the setting is read, so turning dimensions off leaves the layer
    // empty.
    dum_dim->clear();
    const ComPtr<IConfigCNC> config = GetConfig();
    if (!config->get_paint_dimensions()) return;
    prepare_snap_line();
    ensure_dimension_state(editor);
    const ComPtr<IDimensionStan> state = dimension_state();
    // The line shows only when a state exists and that state asks for it; its place is set only
    // then.
    snap_dimension_line->visible = state && state->snap_dimension_line_visible();
    if (snap_dimension_line->visible) {
        const float2 at = state->line_help_xy();
        // The state's point is in millimetres and the scene's in metres. For example, x = 250
        // becomes 0.25.
        snap_dimension_line->position.x = at.x / 1000;
        snap_dimension_line->position.y = at.y / 1000;
    }
    font_gl->set_size_points(config->get_dimensioning_font_size());
    const ComPtr<IDimensionsCNC> dimensions = editor->cnc()->get_dimensions();
    // Each dimension of the program is drawn with the current mouse phase, in the program's item
    // order.
    for (int i = 0, n = dimensions->get_count(); i < n; ++i) paint_dimension(*this, *dimensions->get_item(i), mouse_phase);
}

// Hides the line, styles it and shapes its two nodes from the plate size and the dimensioning
// state. Whether it shows is left to _paint_dimensions.
void TGLPainter::prepare_snap_line() {
    snap_dimension_line->visible = false;
    const ComPtr<IDimensionStan> state = dimension_state();
    if (!state) return;
    snap_dimension_line->pickable = false;
    snap_dimension_line->antialiased = true;
    snap_dimension_line->color = view_colours::brown;
    snap_dimension_line->width = 2;
    const ComPtr<IConfigCNC> config = GetConfig();
    // Plate size in millimetres to metres. For example, 600 × 400 × 18 gives L = 0.6, W = 0.4, T =
    // 0.018, so along_y = (0, 0.4, 0.018).
    const double L = plate_size.x / 1000, W = plate_size.y / 1000, T = plate_size.z / 1000;
    const scene::Vec3 along_y{0, W, T}, along_x{L, 0, T};
    // When no case below applies (an existing dimension with none current), the line keeps the far
    // node it had.
    scene::Vec3 second = snap_dimension_line->nodes.size() > 1 ? snap_dimension_line->nodes[1] : along_y;
    // For a new dimension with both modes set, mode Y wins, because it is tested last and sets
    // along_x.
    if (state->get_co_robie() == cr_nowy) {
        if (config->get_dimensioning_mode_X()) second = along_y;
        if (config->get_dimensioning_mode_Y()) second = along_x;
    } else if (const ComPtr<IDimensionCNC> current = state->dim_current()) {
        second = current->get_horizontal() ? along_y : along_x;
    }
    // The line runs from (0, 0) to the far node, both at the height of that node, which is the
    // board's top face T.
    snap_dimension_line->nodes = {{0, 0, second.z}, second};
}

void TGLPainter::change_view(const ComPtr<IProgramCNC>&, TViewFrom orientation, scene::Camera*) {
    const scene::Vec3 d = label_direction(orientation);
    for (scene::FlatText* label : {TextArrowX, TextArrowY, TextArrowZ}) {
        if (!label) continue;
        label->reset_rotations();
        label->direction = d;
        // The top and bottom views take z as the labels' up; the other views keep what
        // reset_rotations leaves.
        if (orientation == vDown || orientation == vUp) label->up = {0, 0, 1};
    }
    if (orientation == vPerspective) {
        // In perspective the gizmo camera follows DummyAxess from the position of the temporary
        // perspective camera.
        Camera_Axes_->target = DummyAxess;
        Camera_Axes_->position = Camera_Temp_Persp_arrow->position;
        // The up of the view shown before would turn the gizmo against the main view.
        Camera_Axes_->up = Camera_Temp_Persp_arrow->up;
        return;
    }
    const auto index = static_cast<std::size_t>(orientation);
    // The table is indexed by the view's value, in the order of its comments. vPerspective has
    // returned already, and any value past the table falls back to the front entry.
    const GizmoPlacement& g = gizmo_placements[index < std::size(gizmo_placements) ? index : 0];
    Camera_Axes_->target = nullptr;
    Camera_Axes_->position = g.position;
    Camera_Axes_->direction = g.direction;
    Camera_Axes_->up = g.up;
}
