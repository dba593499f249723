#include "cnc/view/program_picture.h"

#include "cnc/export/part_picture_export.h"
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

// What pictures are drawn with. Making a context and a large target costs more than drawing a
// panel, so an export run keeps them for all of its pictures.
class PictureDrawing {
public:
    PictureDrawing() { _renderer->set_keep_images(false); }

    scene::RgbaImage draw(TViewerScene& view, int width, int height) {
        _context.make_current();
        struct Release {
            scene::HeadlessContext& context;
            // Whatever toolkit context is used next finds none of ours current.
            ~Release() { context.done_current(); }
        } release{_context};
        if (!_target || _target->width() != width || _target->height() != height) {
            _target.reset();
            _target = std::make_unique<scene::OffscreenTarget>(width, height);
        }
        _target->bind();
        view.draw(*_renderer, {width, height});
        return _target->read_bottom_up();
    }

    ~PictureDrawing() {
        _context.make_current();
        _target.reset();
        _renderer.reset();
    }

private:
    scene::HeadlessContext _context;
    std::unique_ptr<scene::Renderer> _renderer = std::make_unique<scene::Renderer>();
    std::unique_ptr<scene::OffscreenTarget> _target;
};

std::unique_ptr<PictureDrawing>& kept_drawing() {
    static std::unique_ptr<PictureDrawing> drawing;
    return drawing;
}

}  // namespace

QImage render_scene_picture(TViewerScene& view, int width, int height, bool export_look) {
    return scene::to_qimage(render_scene_rows(view, width, height, export_look)).mirrored();
}

scene::RgbaImage render_scene_rows(TViewerScene& view, int width, int height, bool export_look) {
    ExportLook look(view, export_look);
    std::unique_ptr<PictureDrawing>& drawing = kept_drawing();
    if (!drawing) drawing = std::make_unique<PictureDrawing>();
    struct Keep {
        std::unique_ptr<PictureDrawing>& drawing;
        // Outside an export run (or when drawing failed) nothing is kept for a next picture.
        bool keep = false;
        ~Keep() {
            if (!keep || !picture_run_open()) drawing.reset();
        }
    } keep{drawing};
    scene::RgbaImage picture = drawing->draw(view, width, height);
    keep.keep = true;
    return picture;
}

void release_picture_drawing() { kept_drawing().reset(); }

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
