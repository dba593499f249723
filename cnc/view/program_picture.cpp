#include "cnc/view/program_picture.h"

#include "cnc/export/part_picture_export.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/view_cameras.h"
#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qimage_conversion.h"

#include <algorithm>
#include <future>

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

// Every headless picture's gizmo, drawn by the same kind of context whichever run drew it.
GizmoPictures& gizmo_pictures() {
    static GizmoPictures pictures;
    return pictures;
}

// What pictures are drawn with. Making a context and a large target costs more than drawing a
// panel, so an export run keeps them for all of its pictures.
class PictureDrawing {
public:
    PictureDrawing() { _renderer->set_keep_images(false); }
    // With a target of the size the pictures are expected to have, made on whatever thread calls
    // it; the context is current on none afterwards.
    PictureDrawing(int width, int height) : PictureDrawing() {
        _target = std::make_unique<scene::OffscreenTarget>(width, height);
        _context.done_current();
    }

    scene::RgbaImage draw(TViewerScene& view, int width, int height) {
        const Current current(*this, view, width, height);
        return _target->read_bottom_up();
    }

    // The bitmap rows band by band through a buffer kept from picture to picture: one for the
    // whole picture would be faulted in page by page only to be copied out again.
    void draw_bitmap(TViewerScene& view, int width, int height,
                     const std::function<void(std::span<const uint8_t>)>& use) {
        const Current current(*this, view, width, height);
        const std::size_t row = scene::OffscreenTarget::bitmap_row_bytes(width);
        const int band =
            static_cast<int>(std::clamp<std::size_t>(band_bytes / row, 1, static_cast<std::size_t>(height)));
        const std::size_t size = row * static_cast<std::size_t>(band);
        if (_rows_size < size) {
            _rows.reset();
            _rows.reset(new uint8_t[size]);
            _rows_size = size;
        }
        for (int first = 0; first < height; first += band) {
            const int rows = std::min(band, height - first);
            _target->read_bitmap_rows(first, rows, _rows.get());
            use({_rows.get(), row * static_cast<std::size_t>(rows)});
        }
    }

    ~PictureDrawing() {
        _context.make_current();
        _gizmo.reset();
        _target.reset();
        _renderer.reset();
    }

private:
    // The picture drawn with the context current, which it is no longer afterwards: whatever
    // toolkit context is used next finds none of ours current.
    class Current {
    public:
        Current(PictureDrawing& drawing, TViewerScene& view, int width, int height) : _context(drawing._context) {
            _context.make_current();
            try {
                drawing.draw_scene(view, width, height);
            } catch (...) {
                _context.done_current();
                throw;
            }
        }
        ~Current() { _context.done_current(); }
        Current(const Current&) = delete;
        Current& operator=(const Current&) = delete;

    private:
        scene::HeadlessContext& _context;
    };

    void draw_scene(TViewerScene& view, int width, int height) {
        if (!_target || _target->width() != width || _target->height() != height) {
            // The gizmo's target binds the one it was made after when it goes.
            _gizmo.reset();
            _target.reset();
            _target = std::make_unique<scene::OffscreenTarget>(width, height);
        }
        if (!_gizmo) _gizmo = std::make_unique<scene::OffscreenTarget>(gizmo_size, gizmo_size, gizmo_samples);
        _target->bind();
        view.draw(*_renderer, {width, height}, gizmo_pictures(), *_gizmo);
    }

    // Small enough to stay in the processor's cache between reading and writing.
    static constexpr std::size_t band_bytes = 512 * 1024;

    scene::HeadlessContext _context;
    std::unique_ptr<scene::Renderer> _renderer = std::make_unique<scene::Renderer>();
    std::unique_ptr<scene::OffscreenTarget> _target;
    std::unique_ptr<scene::OffscreenTarget> _gizmo;
    std::unique_ptr<uint8_t[]> _rows;
    std::size_t _rows_size = 0;
};

std::unique_ptr<PictureDrawing>& kept_drawing() {
    static std::unique_ptr<PictureDrawing> drawing;
    return drawing;
}

// The drawing of a run, made on another thread while the run reads its first panel: loading the
// driver and zeroing a large target take longer than that.
std::future<std::unique_ptr<PictureDrawing>>& drawing_ahead() {
    static std::future<std::unique_ptr<PictureDrawing>> ahead;
    return ahead;
}

// The drawing made ahead, when there is one (what failed there fails here), or a new one.
std::unique_ptr<PictureDrawing> new_drawing() {
    std::future<std::unique_ptr<PictureDrawing>>& ahead = drawing_ahead();
    if (ahead.valid()) return ahead.get();
    return std::make_unique<PictureDrawing>();
}

}  // namespace

QImage render_scene_picture(TViewerScene& view, int width, int height, bool export_look) {
    return scene::to_qimage(render_scene_rows(view, width, height, export_look)).mirrored();
}

namespace {

// Draws with the kept drawing (made when there is none); outside an export run, or when drawing
// failed, nothing is kept for a next picture.
template <class Draw>
auto with_drawing(TViewerScene& view, bool export_look, Draw draw) {
    ExportLook look(view, export_look);
    std::unique_ptr<PictureDrawing>& drawing = kept_drawing();
    if (!drawing) drawing = new_drawing();
    struct Keep {
        std::unique_ptr<PictureDrawing>& drawing;
        bool keep = false;
        ~Keep() {
            if (!keep || !picture_run_open()) drawing.reset();
        }
    } keep{drawing};
    auto result = draw(*drawing);
    keep.keep = true;
    return result;
}

}  // namespace

scene::RgbaImage render_scene_rows(TViewerScene& view, int width, int height, bool export_look) {
    return with_drawing(view, export_look,
                        [&](PictureDrawing& drawing) { return drawing.draw(view, width, height); });
}

void render_scene_bitmap(TViewerScene& view, int width, int height,
                         const std::function<void(std::span<const uint8_t> rows)>& use, bool export_look) {
    with_drawing(view, export_look, [&](PictureDrawing& drawing) {
        drawing.draw_bitmap(view, width, height, use);
        return true;
    });
}

void prepare_picture_drawing(int width, int height) {
    if (kept_drawing() || drawing_ahead().valid()) return;
    drawing_ahead() =
        std::async(std::launch::async, [width, height] { return std::make_unique<PictureDrawing>(width, height); });
}

void release_picture_drawing() {
    if (drawing_ahead().valid()) {
        try {
            drawing_ahead().get();
        } catch (...) {
            // Nothing was drawn with it.
        }
    }
    kept_drawing().reset();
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
