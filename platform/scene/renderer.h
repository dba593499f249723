#pragma once
// Draws a scene with OpenGL (the compatibility profile, through libepoxy) into whatever
// framebuffer is bound: a window's, or an offscreen one. The renderer belongs to one context:
// create, use and destroy it while that context is current.
//
// Objects are collected into batches: lines by style, solids by material, texts by font and
// colour, all in world coordinates, held in buffer objects. Batched groups keep their batch until
// they change; the rest of the scene is collected again for every frame. Opaque things are drawn first, then the
// blended ones without writing depth, then the sprites over everything. The batches below a
// group drawn as one batch are drawn run by run across them, as their single batch would be.
// Where the framebuffer has a stencil, a frame drawn again after an edit of one of them starts
// from an image of the others, the stencil marking their looks, and draws that one over it, so
// that where things lie at equal depth the one its single batch draws later still shows.
// Lines are smoothed by the framebuffer's multisampling, not line by line; a line reaching far
// beyond what lies near the camera's pivot is cut to the view first, which the rasterizer may
// otherwise drop.
//
// When a frame shows the same view as the one before, its colour and depth are kept. A later
// frame of that view starts from them and draws again only the rectangle of pixels that what
// changed covers (where it was and where it is now: within a batch filled again, only the
// objects that differ), with the scissor test, passing over every object that lies outside it:
// the pixels come out as a whole frame would draw them. A frame of another view, one whose
// changes cover nearly all of it, or one whose changes cannot be placed, is drawn whole.
// Either starts, where it draws, from a kept image of the opaque things of the batches before the
// first changed one, and draws the other batches' opaque things over it; those after the last
// changed batch come, where the framebuffer has no samples, from an image of their own merged by
// depth (merged_image.h). Such images are drawn only where frames drew again, and a few are kept,
// each for the batches around those a frame changed: edits of a few works in turn each find theirs.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/color.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen_rect.h"

namespace scene {

class ImageMerger;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the background and draws the scene as the camera sees it into the viewport's
    // rectangle of the bound framebuffer (pixels). The depth range is the camera's for what the
    // scene holds near its pivot and for the rest (Camera::depth_range).
    void render(const Group& root, const Camera& camera, Viewport view, const Color& background);

    // Off for pictures drawn once each: keeping their image would only cost.
    void set_keep_images(bool keep) { _keep_images = keep; }

    // For a framebuffer read only within the content areas (last_content_areas): a whole frame
    // clears it only there, through `clear`, which says whether it did (if not, the frame clears
    // it all). Clearing a large picture's every pixel takes a software rasterizer a third of its
    // frame. Empty: every pixel.
    using ContentClear = std::function<bool(const std::vector<ScreenRect>& areas, const Color& background)>;
    void set_content_clear(ContentClear clear) { _content_clear = std::move(clear); }

    // How many pixels the last frame drew, over the kept frame or all of them.
    long long last_drawn_pixels() const { return _last_drawn_pixels; }
    // Where the last frame's things and sprites may lie: one rectangle round the things and one
    // round the sprites when the two lie apart, nothing when the frame shows nothing, the whole
    // view when a thing cannot be placed. A whole frame is the background outside them.
    const std::vector<ScreenRect>& last_content_areas() const { return _content_areas; }

    struct Batch;
    struct Uploaded;

private:
    struct Cached;
    struct Texture;
    struct KeptImages;
    struct KeptFrame;
    struct Span;
    struct Gathered {
        const Group* group;  // nil for what is not batched
        Cached* cached;
        // The width of the lines drawn before the batch in the opaque and the blended pass, which
        // its outlined solids take: the whole frame's order decides it, even where only a part
        // of the frame is drawn.
        std::array<float, 2> line_width_before{1, 1};
        int span = -1;  // the span of batches drawn as one it belongs to, if any
        // It reaches beyond what lies near the camera's pivot: its lines are cut to the view first.
        bool far_reaching = false;
    };
    // One run of a gathered batch: its solids, lines or texts of one look.
    struct RunAt {
        const Gathered* batch;
        std::size_t run;
        int look = 0;  // its look's place in its span's order, from 1; 0 outside spans
    };
    // How drawn things meet the stencil: not at all; marking each pixel with the look drawn there
    // last (an image of a span without its batch drawn anew); or drawn over such marks, winning
    // where as near only when their look comes as late or later in the span's order.
    enum class Stencil { off, mark, over };
    // A span's run in the order of its looks: the look's rank, the batch from the span's first.
    struct Ranked {
        uint32_t rank;
        uint32_t batch;
        uint32_t run;
        bool operator<(const Ranked& o) const { return rank != o.rank ? rank < o.rank : batch < o.batch; }
    };
    void gather(const Group& group, const Mat4& world, std::vector<Gathered>& batches, Batch& loose,
                std::vector<const Sprite*>& sprites, Box& bounds, bool in_span = false);
    void order_spans(const std::vector<Gathered>& batches);
    unsigned texture_for(const void* key, uint64_t revision, const RgbaImage& image, bool smooth);
    // Draws the batch's things of one pass; only its pieces that meet `redraw`, when given.
    void draw_batch(const Gathered& gathered, bool transparent_pass, const ScreenRect* redraw);
    // Draws the batches [first, end) of one pass, those of a span as one batch; only those for
    // which `drawn` holds. A span lies wholly inside the range or outside it.
    void draw_batches(const std::vector<Gathered>& batches, std::size_t first, std::size_t end, bool transparent_pass,
                      const ScreenRect* redraw, const std::function<bool(const Gathered&)>& drawn);
    // Draws the runs of one pass in their order: the solids, then the lines, then the texts.
    void draw_runs(bool transparent_pass, const ScreenRect* redraw);
    void use_stencil(Stencil stencil);
    void draw_sprites(const std::vector<const Sprite*>& sprites, Viewport view);
    // Draws the images' batches where `redraw` reaches beyond the region they hold, which grows to
    // the rectangle round both; false when they cannot be drawn.
    bool draw_images(KeptImages& images, const std::vector<Gathered>& batches, int framebuffer, Viewport view,
                     const ScreenRect& redraw, const Color& background);

    static constexpr uint64_t keep_frames = 16;
    uint64_t _frame = 0;
    uint64_t _contents = 0;  // the last content number given to a batch
    long long _last_drawn_pixels = 0;
    using CachedBatches = std::unordered_map<const Group*, std::unique_ptr<Cached>>;
    CachedBatches _batches;
    std::map<std::pair<const void*, uint64_t>, std::unique_ptr<Texture>> _textures;  // by owner or revision
    std::unordered_map<const Group*, std::unique_ptr<KeptFrame>> _kept_frames;  // by root
    std::unique_ptr<ImageMerger> _merger;
    std::vector<Span> _spans;  // of the frame being drawn
    std::vector<RunAt> _solid_runs, _line_runs, _text_runs;  // to draw next, in order
    std::array<std::vector<Ranked>, 3> _ranked;              // a span's solids, lines and texts
    Stencil _stencil = Stencil::off;
    const Gathered* _drawn_anew = nullptr;  // the batch of a span drawn over the marks of the others
    // Of the frame being drawn: what lies near the camera's pivot, and the view's transformation.
    Box _reach;
    Mat4 _clip_from_world;
    bool _keeping_fails = false;  // the framebuffer cannot be copied: always draw it all
    bool _keep_images = true;
    ContentClear _content_clear;
    std::vector<ScreenRect> _content_areas;
};

}  // namespace scene
