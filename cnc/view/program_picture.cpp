#include "cnc/view/program_picture.h"

#include "cnc/export/part_picture_export.h"
#include "cnc/view/scene_materials.h"
#include "cnc/view/view_cameras.h"
#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qimage_conversion.h"
#include "platform/scene/qt/toolkit_context_aside.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <future>
#include <optional>
#include <vector>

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

// The pictures' target: a bitmap is read (and so cleared) only where something lies.
std::unique_ptr<scene::OffscreenTarget> picture_target(int width, int height) {
    return std::make_unique<scene::OffscreenTarget>(width, height, scene::OffscreenTarget::automatic_samples,
                                                    scene::OffscreenTarget::Clearing::in_parts);
}

// What pictures are drawn with. Making a context and a large target costs more than drawing a
// panel, so an export run keeps them for all of its pictures.
class PictureDrawing {
public:
    // Current on no thread afterwards, as every drawing between pictures.
    PictureDrawing() : PictureDrawing(std::make_unique<scene::HeadlessContext>()) { _context->done_current(); }
    // With a context made elsewhere and current on no thread, and a target of the size the
    // pictures are expected to have, made on whatever thread calls it; the context is current on
    // none afterwards.
    PictureDrawing(std::unique_ptr<scene::HeadlessContext> context, int width, int height)
        : PictureDrawing(std::move(context)) {
        _context->make_current();
        _target = picture_target(width, height);
        _context->done_current();
    }

    scene::RgbaImage draw(TViewerScene& view, int width, int height) {
        const Current current(*this, view, width, height);
        return _target->read_bottom_up();
    }

    // The bitmap rows band by band through a buffer kept from picture to picture: one for the
    // whole picture would be faulted in page by page only to be copied out again. Only where
    // something lies is the picture read (and so cleared): the rest is the background. The bands
    // of background alone are handed over first, while the rasterizer still draws.
    void draw_bitmap(TViewerScene& view, int width, int height,
                     const std::function<void(int, std::span<const uint8_t>)>& use) {
        const std::optional<std::array<uint8_t, 3>> background = bitmap_background(view.background);
        const ClearedWithinContent cleared(*this, background.has_value());
        const Current current(*this, view, width, height);
        _target->submit();
        const std::vector<scene::ScreenRect> areas =
            background ? _renderer->last_content_areas()
                       : std::vector<scene::ScreenRect>{scene::ScreenRect{0, 0, width, height}};
        const std::size_t row = scene::OffscreenTarget::bitmap_row_bytes(width);
        make_background_row(width, background.value_or(std::array<uint8_t, 3>{}));
        const int band =
            static_cast<int>(std::clamp<std::size_t>(band_bytes / row, 1, static_cast<std::size_t>(height)));
        const std::size_t size = row * static_cast<std::size_t>(band);
        if (_rows_size < size) {
            _rows.reset();
            _rows.reset(new uint8_t[size]);
            _rows_size = size;
        }
        const auto drawn_in = [&](int first, int rows) {
            const scene::ScreenRect band_rect{0, first, width, first + rows};
            return std::any_of(areas.begin(), areas.end(),
                               [&](const scene::ScreenRect& a) { return a.intersects(band_rect); });
        };
        for (const bool drawn : {false, true}) {
            for (int first = 0; first < height; first += band) {
                const int rows = std::min(band, height - first);
                if (drawn_in(first, rows) != drawn) continue;
                for (int y = first; y < first + rows; ++y)
                    fill_outside(areas, y, _rows.get() + row * static_cast<std::size_t>(y - first));
                for (const scene::ScreenRect& area : areas) {
                    const int y0 = std::max(first, area.y0), y1 = std::min(first + rows, area.y1);
                    if (y0 < y1)
                        _target->read_bitmap_columns(y0, y1 - y0, area.x0, area.x1,
                                                     _rows.get() + row * static_cast<std::size_t>(y0 - first));
                }
                use(first, {_rows.get(), row * static_cast<std::size_t>(rows)});
            }
        }
    }

    ~PictureDrawing() {
        try {
            _context->make_current();
        } catch (...) {
            // The objects go with the context. Deleting them with no context or another one
            // current would delete that one's objects of the same names.
            (void)_gizmo.release();
            (void)_target.release();
            (void)_renderer.release();
            return;
        }
        _gizmo.reset();
        _target.reset();
        _renderer.reset();
    }

private:
    explicit PictureDrawing(std::unique_ptr<scene::HeadlessContext> context) : _context(std::move(context)) {
        _renderer->set_keep_images(false);
    }

    // The picture's frames cleared only where they draw while it lives (the target made for the
    // picture is the bound one then), when on.
    class ClearedWithinContent {
    public:
        ClearedWithinContent(PictureDrawing& drawing, bool on) : _renderer(*drawing._renderer) {
            if (!on) return;
            _renderer.set_content_clear(
                [&drawing](const std::vector<scene::ScreenRect>& areas, const scene::Color& background) {
                    return drawing._target->clear_areas(areas, background);
                });
        }
        ~ClearedWithinContent() { _renderer.set_content_clear(nullptr); }
        ClearedWithinContent(const ClearedWithinContent&) = delete;
        ClearedWithinContent& operator=(const ClearedWithinContent&) = delete;

    private:
        scene::Renderer& _renderer;
    };

    // The picture drawn with the context current, which it is no longer afterwards: whatever
    // toolkit context is used next finds none of ours current.
    class Current {
    public:
        Current(PictureDrawing& drawing, TViewerScene& view, int width, int height) : _context(*drawing._context) {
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
            _target = picture_target(width, height);
        }
        if (!_gizmo) _gizmo = std::make_unique<scene::OffscreenTarget>(gizmo_size, gizmo_size, gizmo_samples);
        _target->bind();
        view.draw(*_renderer, {width, height}, gizmo_pictures(), *_gizmo);
    }

    // The bitmap bytes of a background that every driver clears to the same bytes (each channel
    // 0 or 1); nothing for another one, which is then read whole.
    static std::optional<std::array<uint8_t, 3>> bitmap_background(const scene::Color& c) {
        const auto exact = [](float v) { return v == 0.0f || v == 1.0f; };
        if (!exact(c.r) || !exact(c.g) || !exact(c.b)) return std::nullopt;
        const auto byte = [](float v) { return static_cast<uint8_t>(v == 1.0f ? 255 : 0); };
        return std::array<uint8_t, 3>{byte(c.b), byte(c.g), byte(c.r)};
    }

    // A row of the background, padding included, to copy the pixels outside the drawn areas from.
    void make_background_row(int width, const std::array<uint8_t, 3>& bgr) {
        const std::size_t row = scene::OffscreenTarget::bitmap_row_bytes(width);
        if (_background_width == width && _background_bgr == bgr) return;
        _background_row.assign(row, 0);
        for (int x = 0; x < width; ++x)
            std::copy(bgr.begin(), bgr.end(), _background_row.begin() + static_cast<std::ptrdiff_t>(x) * 3);
        _background_width = width;
        _background_bgr = bgr;
    }

    // Row y's bytes outside the areas that hold it, from the background row.
    void fill_outside(const std::vector<scene::ScreenRect>& areas, int y, uint8_t* out) const {
        std::array<std::pair<int, int>, 4> spans{};
        std::size_t count = 0;
        for (const scene::ScreenRect& a : areas)
            if (a.y0 <= y && y < a.y1 && count < spans.size()) spans[count++] = {a.x0 * 3, a.x1 * 3};
        for (std::size_t i = 1; i < count; ++i)  // at most a few: sorted by insertion
            for (std::size_t j = i; j > 0 && spans[j] < spans[j - 1]; --j) std::swap(spans[j], spans[j - 1]);
        std::size_t at = 0;
        const auto fill_to = [&](std::size_t end) {
            if (end > at) std::memcpy(out + at, _background_row.data() + at, end - at);
        };
        for (std::size_t i = 0; i < count; ++i) {
            fill_to(static_cast<std::size_t>(spans[i].first));
            at = std::max(at, static_cast<std::size_t>(spans[i].second));
        }
        fill_to(_background_row.size());
    }

    // Small enough to stay in the processor's cache between reading and writing.
    static constexpr std::size_t band_bytes = 512 * 1024;

    std::unique_ptr<scene::HeadlessContext> _context;
    std::unique_ptr<scene::Renderer> _renderer = std::make_unique<scene::Renderer>();
    std::unique_ptr<scene::OffscreenTarget> _target;
    std::unique_ptr<scene::OffscreenTarget> _gizmo;
    std::unique_ptr<uint8_t[]> _rows;
    std::size_t _rows_size = 0;
    std::vector<uint8_t> _background_row;
    int _background_width = 0;
    std::array<uint8_t, 3> _background_bgr{};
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
    // On the window's thread the on-screen view's context is current after it painted.
    const scene::ToolkitContextAside aside;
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
                         const std::function<void(int first_row, std::span<const uint8_t> rows)>& use,
                         bool export_look) {
    with_drawing(view, export_look, [&](PictureDrawing& drawing) {
        drawing.draw_bitmap(view, width, height, use);
        return true;
    });
}

void prepare_picture_drawing(int width, int height) {
    if (kept_drawing() || drawing_ahead().valid()) return;
    drawing_ahead() = std::async(std::launch::async, [width, height] {
        // The driver loads on one thread while this one makes the target's memory ready.
        std::future<std::unique_ptr<scene::HeadlessContext>> context = std::async(std::launch::async, [] {
            auto made = std::make_unique<scene::HeadlessContext>();
            made->done_current();
            return made;
        });
        const scene::PreparedTargetMemory memory(width, height);
        return std::make_unique<PictureDrawing>(context.get(), width, height);
    });
}

void release_picture_drawing() {
    const scene::ToolkitContextAside aside;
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
