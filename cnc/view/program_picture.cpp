#include "cnc/view/program_picture.h"

#include "cnc/view/scene_materials.h"
#include "cnc/view/view_cameras.h"
#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qimage_conversion.h"

namespace {

// The picture export's look for as long as it lives.
class ExportLook {
public:
    ExportLook(TViewerScene& view, bool active) : _view(view), _background(view.background), _active(active) {
        if (!_active) return;
        view.background = {1, 1, 1, 1};
        view.plate.material = view.materials.at(transparent_material_index);
    }
    ~ExportLook() {
        if (!_active) return;
        _view.background = _background;
        _view.plate.material = _view.materials.at(board_material_index);
    }
    ExportLook(const ExportLook&) = delete;
    ExportLook& operator=(const ExportLook&) = delete;

private:
    TViewerScene& _view;
    scene::Color _background;
    bool _active;
};

}  // namespace

QImage render_scene_picture(TViewerScene& view, int width, int height, bool export_look) {
    ExportLook look(view, export_look);
    scene::HeadlessContext context;
    QImage picture;
    {
        scene::Renderer renderer;
        scene::OffscreenTarget target(width, height);
        view.draw(renderer, {width, height});
        picture = scene::to_qimage(target.read());
    }
    return picture;
}

QImage render_program_picture(const ComPtr<IEditorCNC>& editor, int width, int height, bool export_look) {
    TViewerScene view;
    const ComPtr<IProgramCNC> program = editor->cnc();
    view.refresh_opengl_view(editor);
    view.refresh_opengl_view_dimensions(editor);
    setup_cameras(view, *program);
    setup_axes_camera(view, *program);
    view.show_view(program->get_camera()->get_view_from(), program);
    return render_scene_picture(view, width, height, export_look);
}
