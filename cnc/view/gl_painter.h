#pragma once
// The painter of the 3-D view: turns the program being edited into scene objects. For every
// repaint the viewer fills a fresh record with its scene components and calls one operation;
// every paint clears the layers it owns and builds them again from the program. The record owns
// nothing; it only points at the viewer's objects.
//
// Units: the model counts millimetres, the scene metres. The board spans (0, 0, 0) to (length,
// width, thickness) of the shared plate size, z out of its top face.
#include "cnc/editor/editor_interfaces.h"
#include "cnc/model/model_enums.h"
#include "cnc/view/scene_font.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene.h"

struct WorksMemory;

struct TGLPainter {
    ComPtr<IEditorCNC> _editor;  // set while an operation runs
    scene::Scene* scene = nullptr;
    scene::Cube* plate = nullptr;
    scene::Group* dummy = nullptr;
    scene::Group* works = nullptr;
    scene::Group* arrows = nullptr;
    scene::Group* dum_dim = nullptr;
    scene::Group* dum_plate = nullptr;
    scene::Group* dum_plate_edges = nullptr;
    scene::Group* dum_line_helper = nullptr;
    scene::Polyline* snap_dimension_line = nullptr;
    const scene::MaterialLibrary* materials = nullptr;
    scene::FlatText* textX = nullptr;
    scene::FlatText* textY = nullptr;
    scene::FlatText* textZ = nullptr;
    scene::FlatText* textM = nullptr;
    scene::FlatText* TextArrowX = nullptr;
    scene::FlatText* TextArrowY = nullptr;
    scene::FlatText* TextArrowZ = nullptr;
    scene::FlatText* TextArrowM = nullptr;
    scene::Camera* Camera_Axes_ = nullptr;
    scene::Camera* Camera_Temp_Persp_arrow = nullptr;
    scene::Group* DummyAxess = nullptr;
    SceneFont* font_gl = nullptr;
    WorksMemory* works_memory = nullptr;  // what the works layer was built from; nil: build it all

    // Board, edges, edge bands, works and contour; the snap line is prepared and the
    // dimensioning state made when there is none. The caller holds the scene's update open.
    void _paint(const ComPtr<IEditorCNC>& editor);
    // The dimension layer and the snap line's place, inside an update of the scene.
    void _paint_dimensions(const ComPtr<IEditorCNC>& editor);
    // Turns the axes gizmo's labels and places its camera for the view (the main camera is
    // placed elsewhere).
    void change_view(const ComPtr<IProgramCNC>& cnc, TViewFrom orientation, scene::Camera* camera);

    // Steps of the paints, also used by the work geometry.
    void paint_plate();
    void prepare_snap_line();
    const scene::Material& material(const char* name) const;
    scene::MaterialRef material_ref(const char* name) const;
};

// Gives the painter its editor for a scope and takes it back on every way out.
class EditorScope {
public:
    EditorScope(TGLPainter& painter, const ComPtr<IEditorCNC>& editor) : _painter(painter) {
        _painter._editor = editor;
    }
    ~EditorScope() { _painter._editor = nullptr; }
    EditorScope(const EditorScope&) = delete;
    EditorScope& operator=(const EditorScope&) = delete;

private:
    TGLPainter& _painter;
};
