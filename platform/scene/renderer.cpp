#include "platform/scene/renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "platform/scene/batch_difference.h"
#include "platform/scene/merged_image.h"
#include "platform/scene/render_batch.h"
#include "platform/scene/screen_rect.h"

namespace scene {

// A batch's vertex and index lists in buffer objects of the context.
struct Renderer::Uploaded {
    struct Lines {
        const LineRun* run;
        GLuint xyz, indices;
    };
    struct Solids {
        const SolidRun* run;
        GLuint xyz, normals, indices;
    };
    struct Texts {
        const TextRun* run;
        GLuint xyz, uv;
    };
    std::vector<Lines> lines;
    std::vector<Solids> solids;
    std::vector<Texts> texts;
    std::vector<GLuint> buffers;
    bool blended = false;  // has anything for the second pass

    explicit Uploaded(const Batch& batch) {
        note_blended(batch);
        for (const LineRun& r : batch.lines)
            lines.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ELEMENT_ARRAY_BUFFER, r.indices)});
        for (const SolidRun& r : batch.solids)
            solids.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ARRAY_BUFFER, r.normals),
                              upload(GL_ELEMENT_ARRAY_BUFFER, r.indices)});
        for (const TextRun& r : batch.texts)
            texts.push_back({&r, upload(GL_ARRAY_BUFFER, r.xyz), upload(GL_ARRAY_BUFFER, r.uv)});
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    ~Uploaded() {
        if (!buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers.size()), buffers.data());
    }
    Uploaded(const Uploaded&) = delete;
    Uploaded& operator=(const Uploaded&) = delete;

    // Writes what `now` holds over what `before` held, only where the two differ; the buffers
    // stay, for a batch of the same layout only (point_at() then takes its runs).
    void rewrite(const Batch& before, const Batch& now) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            rewrite(GL_ARRAY_BUFFER, lines[i].xyz, before.lines[i].xyz, now.lines[i].xyz);
            rewrite(GL_ELEMENT_ARRAY_BUFFER, lines[i].indices, before.lines[i].indices, now.lines[i].indices);
        }
        for (std::size_t i = 0; i < solids.size(); ++i) {
            rewrite(GL_ARRAY_BUFFER, solids[i].xyz, before.solids[i].xyz, now.solids[i].xyz);
            rewrite(GL_ARRAY_BUFFER, solids[i].normals, before.solids[i].normals, now.solids[i].normals);
            rewrite(GL_ELEMENT_ARRAY_BUFFER, solids[i].indices, before.solids[i].indices, now.solids[i].indices);
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            rewrite(GL_ARRAY_BUFFER, texts[i].xyz, before.texts[i].xyz, now.texts[i].xyz);
            rewrite(GL_ARRAY_BUFFER, texts[i].uv, before.texts[i].uv, now.texts[i].uv);
        }
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    void point_at(const Batch& batch) {
        for (std::size_t i = 0; i < lines.size(); ++i) lines[i].run = &batch.lines[i];
        for (std::size_t i = 0; i < solids.size(); ++i) solids[i].run = &batch.solids[i];
        for (std::size_t i = 0; i < texts.size(); ++i) texts[i].run = &batch.texts[i];
        note_blended(batch);
    }

private:
    void note_blended(const Batch& batch) {
        blended = !batch.texts.empty();
        for (const LineRun& r : batch.lines) blended = blended || r.style.color.a < 1;
        for (const SolidRun& r : batch.solids) blended = blended || is_blended(*r.material);
    }
    // The bytes from the first block that differs to the end of the last one.
    template <class T>
    static void rewrite(GLenum target, GLuint id, const std::vector<T>& before, const std::vector<T>& now) {
        constexpr std::size_t block = 256;
        const auto* a = reinterpret_cast<const unsigned char*>(before.data());
        const auto* b = reinterpret_cast<const unsigned char*>(now.data());
        const std::size_t size = now.size() * sizeof(T);
        std::size_t first = 0;
        while (first < size && std::memcmp(a + first, b + first, std::min(block, size - first)) == 0) first += block;
        if (first >= size) return;
        std::size_t end = size;
        while (end - first > block && std::memcmp(a + end - block, b + end - block, block) == 0) end -= block;
        glBindBuffer(target, id);
        glBufferSubData(target, static_cast<GLintptr>(first), static_cast<GLsizeiptr>(end - first), b + first);
    }

    template <class T>
    GLuint upload(GLenum target, const std::vector<T>& data) {
        GLuint id = 0;
        glGenBuffers(1, &id);
        buffers.push_back(id);
        glBindBuffer(target, id);
        glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
        return id;
    }
};

// Where a batch and its pieces land in one view: the batch's rectangle for every frame, its
// pieces' for frames that draw part of the view; kept while the view and the batch stay.
struct Placement {
    Mat4 clip_from_world;
    Viewport view{0, 0};
    std::optional<ScreenRect> rect;
    bool pieces_placed = false;
    std::vector<std::optional<ScreenRect>> pieces;  // the lines', the solids' and then the texts'

    void place(const Batch& batch, const Mat4& clip, Viewport in) {
        if (view.width == in.width && view.height == in.height && clip_from_world.m == clip.m) return;
        clip_from_world = clip;
        view = in;
        rect = screen_rect(batch.bounds, clip, in, batch.pixel_margin());
        pieces_placed = false;
    }
    void forget() { view = {0, 0}; }
    // The batch filled again in the same layout: only the pieces whose bounds or margins changed
    // are placed again.
    void refit(const Batch& before, const Batch& now) {
        if (view.width == 0) return;
        rect = screen_rect(now.bounds, clip_from_world, view, now.pixel_margin());
        if (!pieces_placed) return;
        std::size_t i = 0;
        const auto replace = [&](const auto& was, const auto& runs) {
            for (std::size_t r = 0; r < runs.size(); ++r) {
                const double margin = pixel_margin(runs[r]);
                const bool restyled = margin != pixel_margin(was[r]);
                for (std::size_t k = 0; k < runs[r].pieces.size(); ++k, ++i)
                    if (restyled || !(runs[r].pieces[k].bounds == was[r].pieces[k].bounds))
                        pieces[i] = screen_rect(runs[r].pieces[k].bounds, clip_from_world, view, margin);
            }
        };
        replace(before.lines, now.lines);
        replace(before.solids, now.solids);
        replace(before.texts, now.texts);
    }
    const std::vector<std::optional<ScreenRect>>& piece_rects(const Batch& batch) {
        if (pieces_placed) return pieces;
        pieces.clear();
        const auto add = [&](const auto& runs) {
            for (const auto& run : runs)
                for (const Piece& piece : run.pieces)
                    pieces.push_back(screen_rect(piece.bounds, clip_from_world, view, pixel_margin(run)));
        };
        add(batch.lines);
        add(batch.solids);
        add(batch.texts);
        pieces_placed = true;
        return pieces;
    }
};

struct Renderer::Cached {
    Batch batch;
    std::unique_ptr<Uploaded> gpu;
    uint64_t revision = 0;
    uint64_t content = 0;           // a new number whenever the batch draws something else
    uint64_t previous_content = 0;  // the number before
    std::optional<Box> change;      // where the two differ; nothing: anywhere
    Mat4 world;
    uint64_t last_used = 0;  // frame number
    uint64_t filled = 0;     // the frame that gave it its content
    Placement placed;

    // Takes what the batch draws now, and where it differs from what it drew.
    void refill(Batch fresh, uint64_t new_content) {
        change = gpu ? batch_difference(batch, fresh) : std::nullopt;
        previous_content = content;
        content = new_content;
        // The same works drawn otherwise: their buffers and places are kept and written over
        // where they changed, rather than all made and sent anew.
        const bool same_layout = gpu && batch.same_layout(fresh);
        if (same_layout) {
            gpu->rewrite(batch, fresh);
            placed.refit(batch, fresh);
        } else {
            gpu.reset();
            placed.forget();
        }
        batch = std::move(fresh);
        if (same_layout)
            gpu->point_at(batch);
        else
            gpu = std::make_unique<Uploaded>(batch);
    }
};

// Batches below a group drawn as one batch, [first, end) of those gathered, and the order in
// which their runs are drawn: per batch and run the rank of its look among the looks of all of
// them in the order they first appear, as one batch of them all would hold its runs.
struct Renderer::Span {
    std::size_t first = 0, end = 0;
    std::vector<uint32_t> ranks;       // the batches' solid, line and text runs in turn
    std::vector<std::size_t> ranked;  // where each batch's ranks start
    std::vector<LineStyle> styles;    // the lines' looks by rank
    std::size_t solid_looks = 0;
    // Its opaque looks in order, solids before lines, numbered from 1; marked in the stencil
    // twice over (Renderer::draw_runs).
    bool looks_marked() const { return 2 * (solid_looks + styles.size()) + 1 < 256; }
    uint8_t look(bool line, uint32_t rank) const {
        return looks_marked() ? static_cast<uint8_t>(1 + rank + (line ? solid_looks : 0)) : 0;
    }
};

// What the view looked like, to tell whether a kept frame still fits a frame.
struct ViewKey {
    std::array<double, 16> view{}, projection{};
    int width = 0, height = 0;
    Color background;
    GLint framebuffer = -1;
    friend bool operator==(const ViewKey&, const ViewKey&) = default;
};

// A sprite as it was drawn: another place, size or image changes the pixels it covers.
struct SpriteLook {
    const Sprite* sprite;
    Vec3 position;
    int width, height;
    uint64_t image;
    bool shown;
    friend bool operator==(const SpriteLook&, const SpriteLook&) = default;
};

// Colour and depth in buffers of the same formats as the framebuffer drawn into, so that a blit
// copies them either way.
struct FrameImage {
    ViewKey view;  // drawn for
    GLuint fbo = 0, color = 0, depth = 0;

    FrameImage() = default;
    FrameImage(const FrameImage&) = delete;
    FrameImage& operator=(const FrameImage&) = delete;
    ~FrameImage() { release(); }
    void release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        const GLuint rbs[] = {color, depth};
        if (color || depth) glDeleteRenderbuffers(2, rbs);
        fbo = color = depth = 0;
        view = ViewKey{};
    }
};

// Images of the opaque things of the batches left as they were around those a frame draws
// again: those before them (`lead`), what the frame starts from, and those after them with
// the loose things (`after`), merged over the frame by depth once the others are drawn: they
// win where a whole frame draws them over those. Only runs in the scene's order: a later batch
// drawn before an earlier one would win where both lie at the same depth, which a whole frame
// gives to the later.
// They are drawn only where frames drew again (`region`, grown as later frames need), and
// stay right there while their batches change elsewhere: each of a few works edited in turn
// keeps the images around its batch, and making them costs what drawing that part costs.
struct Renderer::KeptImages {
    struct Opaque {
        const Group* group;
        uint64_t content;
        float line_width;  // before it, which its outlined solids took
    };
    ViewKey view;
    ScreenRect region;  // where they show their batches as they are now; empty: nowhere
    std::size_t lead_end = 0;     // the batches [0, lead_end) are in the lead
    std::size_t after_start = 0;  // and [after_start, the loose things] in the after image, if any
    // The batch of a span that ends the lead left out of it (none, or one), drawn over it with
    // the stencil; the lead's stencil marks the look of the span drawn last in every pixel.
    std::vector<std::size_t> holes;
    FrameImage lead;
    std::vector<Opaque> in_lead;
    MergedImage after;
    std::vector<Opaque> in_after;  // without the loose things
    Batch after_loose;
    float after_loose_line_width = 0;
    uint64_t last_used = 0;

    // Follows the frame's changes: the images stay right where none of their batches changed.
    void follow(const std::vector<Gathered>& gathered, const ViewKey& key, const Mat4& clip_from_world,
                Viewport in);
    void release() {
        lead.release();
        after.release();
        region = {};
    }
};

// What a root's frames start from: its last frame, and what that frame drew, to tell which pixels
// a later frame must draw again; and the images of the batches around those edited lately.
struct Renderer::KeptFrame {
    ViewKey last_view;  // of the root's frame before
    FrameImage whole;   // the last frame
    static constexpr std::size_t most_images = 3;
    std::vector<std::unique_ptr<KeptImages>> images;
    // The frame before's batches around those filled.
    struct Around {
        std::size_t lead_end = 0, after_start = 0;
        std::vector<std::size_t> holes;
        bool operator==(const Around&) const = default;
    };
    Around last_around;

    // Those made for these batches in this view, where they still hold anything.
    KeptImages* images_for(const Around& around, const ViewKey& key) {
        for (const auto& i : images)
            if (!i->region.empty() && i->lead_end == around.lead_end && i->after_start == around.after_start &&
                i->holes == around.holes && i->view == key)
                return i.get();
        return nullptr;
    }
    // Images to draw anew for these batches: some that hold nothing, new ones while few are
    // kept, or those used least lately.
    KeptImages& spare_images(const Around& around, const ViewKey& key) {
        KeptImages* spare = nullptr;
        for (const auto& i : images)
            if (i->region.empty()) spare = i.get();
        if (!spare && images.size() < most_images) spare = images.emplace_back(std::make_unique<KeptImages>()).get();
        if (!spare) {
            spare = images.front().get();
            for (const auto& i : images)
                if (i->last_used < spare->last_used) spare = i.get();
        }
        spare->region = {};
        spare->view = key;
        spare->lead_end = around.lead_end;
        spare->after_start = around.after_start;
        spare->holes = around.holes;
        return *spare;
    }
    struct Drawn {
        uint64_t content;
        uint64_t fonts;  // the revisions of its texts' fonts
        std::array<float, 2> line_widths;  // before it, which its outlined solids take
        std::optional<ScreenRect> rect;
        uint64_t recorded = 0;  // the number of the record() that saw it
    };
    std::unordered_map<const Group*, Drawn> batches;
    uint64_t records = 0;
    std::vector<const Group*> order;  // the batches as they were gathered
    Batch loose;
    std::array<float, 2> loose_line_widths{};
    std::optional<ScreenRect> loose_rect;
    std::vector<SpriteLook> sprites;
    uint64_t last_used = 0;

    // The pixels where this frame differs from the kept one: where each thing that changed
    // was and where it is now; nothing when some of them cannot be told.
    std::optional<ScreenRect> changes(const std::vector<Gathered>& gathered, const std::vector<SpriteLook>& looks,
                                      const Mat4& clip_from_world, Viewport in, const CachedBatches& cache) const;
    // Takes the frame's batches and sprites as what the image shows.
    void record(const std::vector<Gathered>& gathered, std::vector<SpriteLook> looks);

    void release() {
        whole.release();
        images.clear();
    }
};

namespace {

// Changes with the glyphs of the fonts the batch's texts use.
uint64_t font_revisions(const Batch& batch) {
    uint64_t revisions = 0;
    for (const TextRun& run : batch.texts) revisions = revisions * 1000003 + run.font->revision();
    return revisions;
}

// The pixels a sprite covers as draw_sprites places it (rows from the bottom), a pixel wider.
ScreenRect sprite_rect(const SpriteLook& look, Viewport view) {
    const auto pixel = [](double v) { return static_cast<int>(std::clamp(v, -1e6, 1e6)); };
    const double left = look.position.x - look.width / 2.0;
    const double top = look.position.y - look.height / 2.0;
    return {pixel(std::floor(left)) - 1, pixel(std::floor(view.height - top - look.height)) - 1,
            pixel(std::ceil(left + look.width)) + 1, pixel(std::ceil(view.height - top)) + 1};
}

// Where the things and the sprites of a frame lie (Renderer::last_content_areas).
template <class Gathered>
std::vector<ScreenRect> content_areas(const std::vector<Gathered>& batches, const std::vector<SpriteLook>& looks,
                                      Viewport view) {
    const ScreenRect whole{0, 0, view.width, view.height};
    ScreenRect things, marks;
    for (const Gathered& b : batches) {
        if (!b.cached->placed.rect) return {whole};
        things.merge(*b.cached->placed.rect);
    }
    for (const SpriteLook& look : looks)
        if (look.shown) marks.merge(sprite_rect(look, view));
    things = things.within(view);
    marks = marks.within(view);
    if (things.intersects(marks)) {
        things.merge(marks);
        return {things};
    }
    std::vector<ScreenRect> areas;
    for (const ScreenRect& r : {things, marks})
        if (!r.empty()) areas.push_back(r);
    return areas;
}

}  // namespace

std::optional<ScreenRect> Renderer::KeptFrame::changes(const std::vector<Gathered>& gathered,
                                                       const std::vector<SpriteLook>& looks,
                                                       const Mat4& clip_from_world, Viewport in,
                                                       const CachedBatches& cache) const {
    ScreenRect changed;
    bool known = true;
    const auto add = [&](const std::optional<ScreenRect>& rect) {
        if (rect)
            changed.merge(*rect);
        else
            known = false;
    };
    // A batch that changed since the image: where its pieces differ when it changed once, all
    // of it where it was and where it is otherwise.
    const auto add_change = [&](const std::optional<Box>& difference, const Cached& now,
                                const std::optional<ScreenRect>& was) {
        if (difference) {
            add(screen_rect(*difference, clip_from_world, in, now.batch.pixel_margin()));
        } else {
            add(was);
            add(now.placed.rect);
        }
    };
    // Sorted lists: a frame's few hundred batches at most, looked up a few times each.
    std::vector<const Group*> present, replaced;
    present.reserve(gathered.size());
    for (const Gathered& g : gathered) present.push_back(g.group);
    std::sort(present.begin(), present.end());
    const auto holds = [](const std::vector<const Group*>& groups, const Group* group) {
        return std::binary_search(groups.begin(), groups.end(), group);
    };
    for (std::size_t i = 0; i < gathered.size(); ++i) {
        const Gathered& g = gathered[i];
        const Cached& now = *g.cached;
        if (!g.group) {  // the things outside batches, gathered anew for every frame
            if (now.batch.outlined() && loose_line_widths != g.line_width_before)
                add_change(std::nullopt, now, loose_rect);
            else if (!now.batch.same_content(loose))
                add_change(batch_difference(loose, now.batch), now, loose_rect);
            continue;
        }
        const auto found = batches.find(g.group);
        if (found == batches.end()) {
            // A group put in the place of one that is gone (as a layer filled group by group
            // does): where the two differ, while the renderer still holds the one gone.
            const Group* before = i < order.size() ? order[i] : nullptr;
            const auto drawn = before && !holds(present, before) ? batches.find(before) : batches.end();
            const auto held = drawn != batches.end() ? cache.find(before) : cache.end();
            if (held != cache.end() && held->second->content == drawn->second.content &&
                drawn->second.fonts == font_revisions(now.batch) &&
                (!now.batch.outlined() || drawn->second.line_widths == g.line_width_before)) {
                add_change(batch_difference(held->second->batch, now.batch), now, drawn->second.rect);
                replaced.insert(std::upper_bound(replaced.begin(), replaced.end(), before), before);
            } else {
                add(now.placed.rect);
            }
            continue;
        }
        const Drawn& was = found->second;
        const bool restyled = now.batch.outlined() && was.line_widths != g.line_width_before;
        if (was.fonts != font_revisions(now.batch) || restyled) {
            add_change(std::nullopt, now, was.rect);
        } else if (was.content != now.content) {
            add_change(was.content == now.previous_content ? now.change : std::nullopt, now, was.rect);
        }
    }
    // The rest of those gone: hidden, deleted or moved out of batches.
    for (const auto& [group, was] : batches)
        if (!holds(present, group) && !holds(replaced, group)) add(was.rect);
    if (looks != sprites) {
        for (const SpriteLook& look : sprites) changed.merge(sprite_rect(look, in));
        for (const SpriteLook& look : looks) changed.merge(sprite_rect(look, in));
    }
    if (!known) return std::nullopt;
    return changed;
}

void Renderer::KeptFrame::record(const std::vector<Gathered>& gathered, std::vector<SpriteLook> looks) {
    // The entries of the batches that stay are written over, not made again.
    ++records;
    order.clear();
    for (const Gathered& g : gathered) {
        if (g.group) {
            batches[g.group] = {g.cached->content, font_revisions(g.cached->batch), g.line_width_before,
                                g.cached->placed.rect, records};
            order.push_back(g.group);
        } else {
            if (!loose.same_content(g.cached->batch)) loose = g.cached->batch;
            loose_line_widths = g.line_width_before;
            loose_rect = g.cached->placed.rect;
        }
    }
    std::erase_if(batches, [&](const auto& entry) { return entry.second.recorded != records; });
    sprites = std::move(looks);
}

void Renderer::KeptImages::follow(const std::vector<Gathered>& gathered, const ViewKey& key,
                                  const Mat4& clip_from_world, Viewport in) {
    if (region.empty()) return;
    const std::size_t loose_index = gathered.size() - 1;
    const bool has_after = after_start <= loose_index;
    // A batch in an image is right where it has not changed, as long as its place stays.
    const auto stays = [&](Opaque& o, const Gathered& g) {
        const Cached& now = *g.cached;
        if (g.group != o.group || (now.batch.outlined() && g.line_width_before[0] != o.line_width)) return false;
        if (now.content == o.content) return true;
        if (o.content != now.previous_content || !now.change) return false;
        const std::optional<ScreenRect> changed =
            screen_rect(*now.change, clip_from_world, in, now.batch.pixel_margin());
        if (!changed || changed->intersects(region)) return false;
        o.content = now.content;
        return true;
    };
    bool right = view == key && lead_end == in_lead.size() && lead_end <= loose_index &&
                 (!has_after || (after_start >= lead_end && after_start + in_after.size() == loose_index));
    for (std::size_t i = 0, hole = 0; right && i < in_lead.size(); ++i) {
        if (hole < holes.size() && holes[hole] == i) {  // drawn anew over the lead
            ++hole;
            continue;
        }
        right = stays(in_lead[i], gathered[i]);
    }
    for (std::size_t i = 0; right && has_after && i < in_after.size(); ++i)
        right = stays(in_after[i], gathered[after_start + i]);
    if (right && has_after) {
        const Gathered& loose = gathered[loose_index];
        right = loose.cached->batch.same_content(after_loose) &&
                (!after_loose.outlined() || loose.line_width_before[0] == after_loose_line_width);
    }
    if (!right) region = {};
}

struct Renderer::Texture {
    GLuint id = 0;
    uint64_t revision = 0;
    uint64_t last_used = 0;
    ~Texture() {
        if (id) glDeleteTextures(1, &id);
    }
};

namespace {

void set_color(GLenum face, GLenum what, const Color& c) {
    const std::array<GLfloat, 4> v{c.r, c.g, c.b, c.a};
    glMaterialfv(face, what, v.data());
}

void set_face(GLenum face, const FaceColors& colors) {
    set_color(face, GL_AMBIENT, colors.ambient);
    set_color(face, GL_DIFFUSE, colors.diffuse);
    set_color(face, GL_EMISSION, colors.emission);
    set_color(face, GL_SPECULAR, colors.specular);
}

void use_blending(Blending blending) {
    switch (blending) {
        case Blending::opaque:
            glDisable(GL_BLEND);
            break;
        case Blending::transparency:
            glEnable(GL_BLEND);
            // Colour blended by opacity; the opacity kept premultiplied for a picture's alpha.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case Blending::modulate:
            glEnable(GL_BLEND);
            glBlendFunc(GL_DST_COLOR, GL_ZERO);
            break;
    }
}

// The parts of a run to draw, (first, count) of its indices (a text run's vertices): all of
// it, or only the pieces that meet the rectangle drawn again, neighbours joined (a line run's
// restart index between two pieces too).
struct Range {
    uint32_t first, count;
    uint32_t lowest, highest;  // the vertices its indices use
};
using Ranges = std::vector<Range>;

// Pieces this close are drawn in one call with what lies between them: that costs less than a
// call of its own, and what lies outside the rectangle adds nothing to it. Only a few indices:
// a software rasterizer shades and bins every primitive a call holds, which for a wider gap cost
// more than the calls saved.
constexpr uint32_t joined_gap = 64;

void ranges_to_draw(const std::vector<Piece>& pieces, const std::optional<ScreenRect>* rects, std::size_t whole,
                    std::size_t vertices, const ScreenRect* redraw, Ranges& out) {
    out.clear();
    if (!redraw) {
        if (whole && vertices)
            out.push_back({0, static_cast<uint32_t>(whole), 0, static_cast<uint32_t>(vertices - 1)});
        return;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (rects[i] && !rects[i]->intersects(*redraw)) continue;
        const Piece& p = pieces[i];
        if (!out.empty() && p.first <= out.back().first + out.back().count + joined_gap) {
            out.back().count = p.first + p.count - out.back().first;
            out.back().highest = p.first_vertex + p.vertices - 1;
        } else {
            out.push_back({p.first, p.count, p.first_vertex, p.first_vertex + p.vertices - 1});
        }
    }
}

void draw_elements(GLenum mode, const Ranges& ranges) {
    for (const Range& r : ranges)
        glDrawRangeElements(mode, r.lowest, r.highest, static_cast<GLsizei>(r.count), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(static_cast<uintptr_t>(r.first) * sizeof(uint32_t)));
}

// `line_width`: the width of lines drawn last, which outlined solids take.
void draw_solids(const Renderer::Uploaded::Solids& solids, const Ranges& ranges, float line_width) {
    const SolidRun& run = *solids.run;
    const Material& m = *run.material;
    if (m.has_back) {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
        set_face(GL_FRONT, m.front);
        set_face(GL_BACK, m.back);
    } else {
        glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
        set_face(GL_FRONT_AND_BACK, m.front);
    }
    if (m.polygon_mode == PolygonMode::lines) glLineWidth(line_width);
    glPolygonMode(GL_FRONT_AND_BACK, m.polygon_mode == PolygonMode::fill    ? GL_FILL
                                     : m.polygon_mode == PolygonMode::lines ? GL_LINE
                                                                            : GL_POINT);
    use_blending(m.blending);
    glEnableClientState(GL_NORMAL_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, solids.xyz);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, solids.normals);
    glNormalPointer(GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, solids.indices);
    draw_elements(GL_TRIANGLES, ranges);
    glDisableClientState(GL_NORMAL_ARRAY);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

void use_line_style(const LineStyle& s) {
    glColor4f(s.color.r, s.color.g, s.color.b, s.color.a);
    glLineWidth(s.width);
    if (s.stipple != 0xFFFF) {
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, s.stipple);
    } else {
        glDisable(GL_LINE_STIPPLE);
    }
    use_blending(s.color.a < 1 ? Blending::transparency : Blending::opaque);
}

void draw_line_ranges(const Renderer::Uploaded::Lines& lines, const Ranges& ranges) {
    glBindBuffer(GL_ARRAY_BUFFER, lines.xyz);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, lines.indices);
    draw_elements(GL_LINE_STRIP, ranges);
}

void draw_lines(const Renderer::Uploaded::Lines& lines, const Ranges& ranges) {
    use_line_style(lines.run->style);
    draw_line_ranges(lines, ranges);
}

bool line_is_blended(const Renderer::Uploaded::Lines& lines) { return lines.run->style.color.a < 1; }

// The part of the segment a-b within the view made twice as wide and high, and within its depth
// range, as the parameters t0 < t1 along it; false when nothing of it is.
bool cut_to_view(const Mat4& clip_from_world, const Vec3& a, const Vec3& b, double& t0, double& t1) {
    const Vec4 A = clip_from_world * Vec4{a.x, a.y, a.z, 1};
    const Vec4 B = clip_from_world * Vec4{b.x, b.y, b.z, 1};
    t0 = 0;
    t1 = 1;
    // Each plane as its value at A and at B, not negative within.
    const std::array<std::array<double, 2>, 6> planes{{{2 * A.w - A.x, 2 * B.w - B.x},
                                                        {2 * A.w + A.x, 2 * B.w + B.x},
                                                        {2 * A.w - A.y, 2 * B.w - B.y},
                                                        {2 * A.w + A.y, 2 * B.w + B.y},
                                                        {A.w - A.z, B.w - B.z},
                                                        {A.w + A.z, B.w + B.z}}};
    for (const auto& [da, db] : planes) {
        if (!std::isfinite(da) || !std::isfinite(db)) return false;
        if (da < 0 && db < 0) return false;
        if (da < 0) t0 = std::max(t0, da / (da - db));
        if (db < 0) t1 = std::min(t1, da / (da - db));
    }
    return t0 < t1;
}

// A line run's pieces within the ranges, for a batch that reaches far beyond what lies near the
// camera's pivot. The rasterizer may drop a line that reaches millions of view widths beyond the
// view (a reference line to a work placed absurdly far away) rather than draw its part within:
// the pieces that lie within the reach are drawn from the buffers, the others are cut to the view
// in double precision first and drawn from memory.
void draw_far_reaching_lines(const Renderer::Uploaded::Lines& lines, const Ranges& ranges, const Box& reach,
                             const Mat4& clip_from_world) {
    const LineRun& run = *lines.run;
    Ranges near;
    std::vector<float> xyz;
    std::vector<uint32_t> indices;
    const auto vertex = [&](uint32_t i) {
        // Beyond single precision a coordinate is the largest it holds, its direction kept.
        const auto coordinate = [](float v) {
            return std::isinf(v) ? std::copysign(static_cast<double>(std::numeric_limits<float>::max()), v)
                                 : static_cast<double>(v);
        };
        return Vec3{coordinate(run.xyz[i * 3]), coordinate(run.xyz[i * 3 + 1]), coordinate(run.xyz[i * 3 + 2])};
    };
    std::size_t r = 0;
    for (const Piece& piece : run.pieces) {
        while (r < ranges.size() && ranges[r].first + ranges[r].count <= piece.first) ++r;
        if (r == ranges.size()) break;
        if (piece.first < ranges[r].first) continue;
        if (reach.holds(piece.bounds)) {
            near.push_back({piece.first, piece.count, piece.first_vertex, piece.first_vertex + piece.vertices - 1});
            continue;
        }
        bool open = false;  // the strip goes on from the last vertex added
        for (uint32_t k = 0; k + 1 < piece.vertices; ++k) {
            const Vec3 a = vertex(piece.first_vertex + k), b = vertex(piece.first_vertex + k + 1);
            double t0 = 0, t1 = 0;
            if (!cut_to_view(clip_from_world, a, b, t0, t1)) {
                open = false;
                continue;
            }
            const auto add = [&](double t) {
                indices.push_back(static_cast<uint32_t>(xyz.size() / 3));
                const Vec3 p = a + (b - a) * t;
                xyz.insert(xyz.end(), {static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z)});
            };
            if (!open || t0 > 0) {
                if (!indices.empty()) indices.push_back(restart_index);
                add(t0);
            }
            add(t1);
            open = t1 >= 1;
        }
    }
    use_line_style(run.style);
    if (!near.empty()) draw_line_ranges(lines, near);
    if (indices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    glVertexPointer(3, GL_FLOAT, 0, xyz.data());
    glDrawElements(GL_LINE_STRIP, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, indices.data());
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() = default;

unsigned Renderer::texture_for(const void* key, uint64_t revision, const RgbaImage& image, bool smooth) {
    // An image's revision is shared by no other image: copies of one font in several scenes
    // upload it once. Images never given one go by their owner.
    std::unique_ptr<Texture>& slot = revision ? _textures[{nullptr, revision}] : _textures[{key, 0}];
    if (!slot) slot = std::make_unique<Texture>();
    Texture& t = *slot;
    t.last_used = _frame;
    if (t.id && t.revision == revision) return t.id;
    if (!t.id) glGenTextures(1, &t.id);
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    t.revision = revision;
    return t.id;
}

void Renderer::gather(const Group& group, const Mat4& world, std::vector<Gathered>& batches, Batch& loose,
                      std::vector<const Sprite*>& sprites, Box& bounds, bool in_span) {
    for (const auto& child : group.children()) {
        if (!child->visible) continue;
        const Mat4 child_world = world * child->local_matrix();
        if (const Group* g = child->as<Group>()) {
            if (!g->batched) {
                const bool opens_span = g->drawn_as_one_batch && !in_span;
                const std::size_t first = batches.size();
                gather(*g, child_world, batches, loose, sprites, bounds, in_span || opens_span);
                if (opens_span && batches.size() - first > 1) {
                    Span span;
                    span.first = first;
                    span.end = batches.size();
                    for (std::size_t i = first; i < span.end; ++i) batches[i].span = static_cast<int>(_spans.size());
                    _spans.push_back(std::move(span));
                }
                continue;
            }
            std::unique_ptr<Cached>& slot = _batches[g];
            if (!slot) slot = std::make_unique<Cached>();
            if (slot->revision != g->revision() || slot->world.m != child_world.m || slot->revision == 0) {
                // A layer filled again with what it held (as the dimensions are at every paint)
                // keeps its buffers, and a frame drawn over the one before passes over it.
                Batch fresh;
                fresh.add_subtree(*g, child_world, slot->gpu ? &slot->batch : nullptr);
                if (!slot->gpu || !fresh.same_content(slot->batch)) {
                    slot->refill(std::move(fresh), ++_contents);
                    slot->filled = _frame;
                } else {
                    slot->batch.parts = std::move(fresh.parts);  // of the groups there now
                }
                slot->revision = g->revision();
                slot->world = child_world;
            }
            slot->last_used = _frame;
            batches.push_back({g, slot.get()});
            bounds.merge(slot->batch.bounds);
        } else if (const Sprite* sprite = child->as<Sprite>()) {
            sprites.push_back(sprite);
        } else {
            loose.add(*child, child_world);
        }
    }
}

namespace {

enum class RunKind { lines, solids, texts };

// Where the rectangles of a run's pieces start among the batch's: the lines', the solids' and
// then the texts'.
std::size_t first_piece(const Batch& batch, RunKind kind, std::size_t run) {
    std::size_t at = 0;
    const auto count = [&](const auto& runs, std::size_t end) {
        for (std::size_t r = 0; r < end; ++r) at += runs[r].pieces.size();
    };
    count(batch.lines, kind == RunKind::lines ? run : batch.lines.size());
    if (kind == RunKind::lines) return at;
    count(batch.solids, kind == RunKind::solids ? run : batch.solids.size());
    if (kind == RunKind::solids) return at;
    count(batch.texts, run);
    return at;
}

}  // namespace

void Renderer::use_stencil(Stencil stencil) {
    _stencil = stencil;
    if (stencil == Stencil::off) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    glEnable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
}

void Renderer::draw_runs(bool transparent_pass, const ScreenRect* redraw) {
    const auto rects_of = [&](const RunAt& at, RunKind kind) -> const std::optional<ScreenRect>* {
        if (!redraw) return nullptr;
        Cached& cached = *at.batch->cached;
        return cached.placed.piece_rects(cached.batch).data() + first_piece(cached.batch, kind, at.run);
    };
    // The mark of a span's thing: twice its look, one more for a batch after the one drawn anew
    // over the marks (so at equal depth the later of two things of one look shows, as in the
    // span's order, where lighting may colour them apart). Over marks the things are drawn twice:
    // where they lie nearer, then where they lie as near as what their mark is not above.
    const bool over = _stencil == Stencil::over;
    const auto mark = [&](const RunAt& at, bool as_near) {
        if (_stencil == Stencil::off) return;
        glStencilFunc(as_near ? GL_GEQUAL : GL_ALWAYS, 2 * at.look + (at.batch > _drawn_anew ? 1 : 0), 0xFF);
    };
    Ranges ranges;
    for (const bool as_near : {false, true}) {
        if (as_near && !over) break;
        if (over) glDepthFunc(as_near ? GL_EQUAL : GL_LESS);
        glEnable(GL_LIGHTING);
        for (const RunAt& at : _solid_runs) {
            const Uploaded::Solids& solids = at.batch->cached->gpu->solids[at.run];
            if (is_blended(*solids.run->material) != transparent_pass) continue;
            ranges_to_draw(solids.run->pieces, rects_of(at, RunKind::solids), solids.run->indices.size(),
                           solids.run->xyz.size() / 3, redraw, ranges);
            if (ranges.empty()) continue;
            mark(at, as_near);
            draw_solids(solids, ranges, at.batch->line_width_before[transparent_pass ? 1 : 0]);
        }
        glDisable(GL_LIGHTING);
        glEnable(GL_PRIMITIVE_RESTART);
        glPrimitiveRestartIndex(restart_index);
        for (const RunAt& at : _line_runs) {
            const Uploaded::Lines& lines = at.batch->cached->gpu->lines[at.run];
            if (line_is_blended(lines) != transparent_pass) continue;
            ranges_to_draw(lines.run->pieces, rects_of(at, RunKind::lines), lines.run->indices.size(),
                           lines.run->xyz.size() / 3, redraw, ranges);
            if (ranges.empty()) continue;
            mark(at, as_near);
            if (at.batch->far_reaching)
                draw_far_reaching_lines(lines, ranges, _reach, _clip_from_world);
            else
                draw_lines(lines, ranges);
        }
    }
    if (over) glDepthFunc(GL_LEQUAL);
    glDisable(GL_PRIMITIVE_RESTART);
    glDisable(GL_LINE_STIPPLE);
    if (!transparent_pass || _text_runs.empty()) return;
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    use_blending(Blending::transparency);
    for (const RunAt& at : _text_runs) {
        const Uploaded::Texts& texts = at.batch->cached->gpu->texts[at.run];
        const TextRun& run = *texts.run;
        ranges_to_draw(run.pieces, rects_of(at, RunKind::texts), run.xyz.size() / 3, run.xyz.size() / 3, redraw,
                       ranges);
        if (ranges.empty()) continue;
        glBindTexture(GL_TEXTURE_2D, texture_for(run.font, run.font->revision(), run.font->atlas(), true));
        glColor4f(run.color.r, run.color.g, run.color.b, run.color.a);
        glBindBuffer(GL_ARRAY_BUFFER, texts.xyz);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, texts.uv);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        for (const Range& r : ranges)
            glDrawArrays(GL_TRIANGLES, static_cast<GLint>(r.first), static_cast<GLsizei>(r.count));
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

void Renderer::draw_batch(const Gathered& gathered, bool transparent_pass, const ScreenRect* redraw) {
    const Uploaded& batch = *gathered.cached->gpu;
    _solid_runs.clear();
    _line_runs.clear();
    _text_runs.clear();
    for (std::size_t r = 0; r < batch.solids.size(); ++r) _solid_runs.push_back({&gathered, r});
    for (std::size_t r = 0; r < batch.lines.size(); ++r) _line_runs.push_back({&gathered, r});
    if (transparent_pass)
        for (std::size_t r = 0; r < batch.texts.size(); ++r) _text_runs.push_back({&gathered, r});
    draw_runs(transparent_pass, redraw);
}

void Renderer::order_spans(const std::vector<Gathered>& batches) {
    std::vector<const Material*> materials;
    std::vector<std::pair<const BitmapFont*, Color>> fonts;
    const auto rank = [](auto& looks, const auto& look) {
        const auto at = static_cast<uint32_t>(std::find(looks.begin(), looks.end(), look) - looks.begin());
        if (at == looks.size()) looks.push_back(look);
        return at;
    };
    for (Span& span : _spans) {
        materials.clear();
        fonts.clear();
        span.styles.clear();
        span.ranks.clear();
        span.ranked.clear();
        for (std::size_t i = span.first; i < span.end; ++i) {
            const Batch& batch = batches[i].cached->batch;
            span.ranked.push_back(span.ranks.size());
            for (const SolidRun& run : batch.solids) span.ranks.push_back(rank(materials, run.material.get()));
            for (const LineRun& run : batch.lines) span.ranks.push_back(rank(span.styles, run.style));
            for (const TextRun& run : batch.texts)
                span.ranks.push_back(rank(fonts, std::pair<const BitmapFont*, Color>(run.font, run.color)));
        }
        span.solid_looks = materials.size();
    }
}

void Renderer::draw_batches(const std::vector<Gathered>& batches, std::size_t first, std::size_t end,
                            bool transparent_pass, const ScreenRect* redraw,
                            const std::function<bool(const Gathered&)>& drawn) {
    std::array<std::vector<Ranked>, 3>& ranked = _ranked;
    for (std::size_t i = first; i < end; ++i) {
        const Gathered& g = batches[i];
        if (g.span < 0) {
            if (drawn(g)) draw_batch(g, transparent_pass, redraw);
            continue;
        }
        // The span drawn as its one batch: run by run in the order of their looks, and within
        // a look batch by batch.
        const Span& span = _spans[static_cast<std::size_t>(g.span)];
        if (span.first < first || span.end > end) {  // never asked for: drawn as it comes then
            if (drawn(g)) draw_batch(g, transparent_pass, redraw);
            continue;
        }
        for (auto& list : ranked) list.clear();
        for (std::size_t b = span.first; b < span.end; ++b) {
            if (!drawn(batches[b])) continue;
            const Batch& batch = batches[b].cached->batch;
            const uint32_t* r = span.ranks.data() + span.ranked[b - span.first];
            const auto member = static_cast<uint32_t>(b - span.first);
            const std::size_t counts[] = {batch.solids.size(), batch.lines.size(), batch.texts.size()};
            for (std::size_t kind = 0; kind < 3; ++kind)
                for (std::size_t run = 0; run < counts[kind]; ++run, ++r)
                    ranked[kind].push_back({*r, member, static_cast<uint32_t>(run)});
        }
        std::vector<RunAt>* lists[] = {&_solid_runs, &_line_runs, &_text_runs};
        for (std::size_t kind = 0; kind < 3; ++kind) {
            std::sort(ranked[kind].begin(), ranked[kind].end());
            lists[kind]->clear();
            if (kind == 2 && !transparent_pass) continue;
            for (const Ranked& at : ranked[kind])
                lists[kind]->push_back({&batches[span.first + at.batch], at.run, span.look(kind == 1, at.rank)});
        }
        draw_runs(transparent_pass, redraw);
        i = span.end - 1;
    }
}

void Renderer::draw_sprites(const std::vector<const Sprite*>& sprites, Viewport view) {
    if (sprites.empty()) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, view.width, view.height, 0, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);  // sprites hold premultiplied colours
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, 0);  // the quads come from client memory
    for (const Sprite* s : sprites) {
        if (s->image().empty()) continue;
        glBindTexture(GL_TEXTURE_2D, texture_for(s, s->image_revision(), s->image(), false));
        const float x0 = static_cast<float>(s->position.x - s->width / 2.0);
        const float y0 = static_cast<float>(s->position.y - s->height / 2.0);
        const float x1 = x0 + static_cast<float>(s->width);
        const float y1 = y0 + static_cast<float>(s->height);
        const float xyz[] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y0, 0, x1, y1, 0, x0, y1, 0};
        const float uv[] = {0, 0, 1, 0, 1, 1, 0, 0, 1, 1, 0, 1};
        glVertexPointer(3, GL_FLOAT, 0, xyz);
        glTexCoordPointer(2, GL_FLOAT, 0, uv);
        glDrawArrays(GL_TRIANGLES, 0, 6);
    }
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}

namespace {

// What the batches hold within the reach: each batch whole when it lies within it, else its
// pieces cut to it (a line from the board to a far point counts up to the edge of the reach).
// Marks the batches that reach beyond it.
template <class Gathered>
Box near_content(std::vector<Gathered>& batches, const Box& reach) {
    Box near;
    for (Gathered& g : batches) {
        const Batch& batch = g.cached->batch;
        g.far_reaching = !batch.bounds.empty() && !reach.holds(batch.bounds);
        if (batch.bounds.empty() || !batch.bounds.meets(reach)) continue;
        if (!g.far_reaching) {
            near.merge(batch.bounds);
            continue;
        }
        const auto add = [&](const auto& runs) {
            for (const auto& run : runs)
                for (const Piece& piece : run.pieces) near.merge(piece.bounds.cut_to(reach));
        };
        add(batch.lines);
        add(batch.solids);
        add(batch.texts);
    }
    return near;
}

// The depth range widened to round steps, so that a small change of the scene's extent keeps the
// projection (and with it a kept frame) as it was.
void round_depth_range(bool perspective, double& near, double& far) {
    const double span = far - near;
    if (!(span > 0) || !std::isfinite(span)) return;
    const double step = std::exp2(std::ceil(std::log2(span))) / 8;
    const double rounded_near = std::floor(near / step) * step;
    const double rounded_far = std::ceil(far / step) * step;
    if (perspective && !(rounded_near > 0 && rounded_near >= rounded_far * 1e-4)) {
        far = rounded_far;
        return;
    }
    near = rounded_near;
    far = rounded_far;
}

GLint attachment_parameter(GLint framebuffer, GLenum attachment, GLenum parameter) {
    GLint value = 0;
    if (framebuffer == 0) {
        attachment = attachment == GL_COLOR_ATTACHMENT0 ? GL_BACK_LEFT
                     : attachment == GL_DEPTH_ATTACHMENT ? GL_DEPTH
                                                         : GL_STENCIL;
    }
    glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, attachment, parameter, &value);
    return value;
}

void clear_gl_errors() {
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// Copies a rectangle between two framebuffers of the same size and formats: colour and depth, or
// what the mask says.
bool blit(GLuint from, GLuint to, const ScreenRect& r, GLbitfield mask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT) {
    clear_gl_errors();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    glBlitFramebuffer(r.x0, r.y0, r.x1, r.y1, r.x0, r.y0, r.x1, r.y1, mask, GL_NEAREST);
    return glGetError() == GL_NO_ERROR;
}

// Gives the image buffers of the formats of the framebuffer's, those it has when it was drawn
// for that framebuffer at that size; false when it cannot.
bool make_image(FrameImage& image, GLint framebuffer, Viewport view) {
    if (image.fbo && image.view.framebuffer == framebuffer && image.view.width == view.width &&
        image.view.height == view.height)
        return true;
    image.release();
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    const GLint depth_bits = attachment_parameter(framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE);
    const GLint stencil_bits =
        attachment_parameter(framebuffer, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE);
    const GLint alpha_bits = attachment_parameter(framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE);
    if (depth_bits <= 0) return false;
    const GLenum depth_format = stencil_bits > 0 ? GL_DEPTH24_STENCIL8
                                : depth_bits >= 32 ? GL_DEPTH_COMPONENT32
                                : depth_bits <= 16 ? GL_DEPTH_COMPONENT16
                                                   : GL_DEPTH_COMPONENT24;
    clear_gl_errors();
    glGenRenderbuffers(1, &image.color);
    glBindRenderbuffer(GL_RENDERBUFFER, image.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha_bits > 0 ? GL_RGBA8 : GL_RGB8, view.width,
                                     view.height);
    glGenRenderbuffers(1, &image.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, image.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, depth_format, view.width, view.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &image.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, image.fbo);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, image.color);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER,
                              stencil_bits > 0 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                              image.depth);
    return glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

// Copies the framebuffer's colour into a new image; false when it cannot.
bool copy_frame(FrameImage& image, GLint framebuffer, Viewport view) {
    return make_image(image, framebuffer, view) &&
           blit(static_cast<GLuint>(framebuffer), image.fbo, {0, 0, view.width, view.height}, GL_COLOR_BUFFER_BIT);
}

}  // namespace

bool Renderer::draw_images(KeptImages& images, const std::vector<Gathered>& batches, int framebuffer, Viewport view,
                           const ScreenRect& redraw, const Color& background) {
    const ScreenRect held = images.region;
    ScreenRect region = held;
    region.merge(redraw);
    // What the grown region adds to the one held: the bands below and above it, and those beside it.
    std::vector<ScreenRect> parts;
    if (held.empty()) {
        parts.push_back(region);
    } else {
        for (const ScreenRect& r : {ScreenRect{region.x0, region.y0, region.x1, held.y0},
                                    ScreenRect{region.x0, held.y1, region.x1, region.y1},
                                    ScreenRect{region.x0, held.y0, held.x0, held.y1},
                                    ScreenRect{held.x1, held.y0, region.x1, held.y1}})
            if (!r.empty()) parts.push_back(r);
    }
    const std::size_t loose_index = batches.size() - 1;
    const bool with_after = images.after_start <= loose_index;
    if (held.empty()) {
        images.in_lead.clear();
        for (std::size_t i = 0; i < images.lead_end; ++i)
            images.in_lead.push_back({batches[i].group, batches[i].cached->content, batches[i].line_width_before[0]});
        images.in_after.clear();
        if (with_after) {
            for (std::size_t i = images.after_start; i < loose_index; ++i)
                images.in_after.push_back(
                    {batches[i].group, batches[i].cached->content, batches[i].line_width_before[0]});
            images.after_loose = batches[loose_index].cached->batch;
            images.after_loose_line_width = batches[loose_index].line_width_before[0];
        }
    }
    images.region = {};  // until drawn
    const ScreenRect whole{0, 0, view.width, view.height};
    const auto draw = [&](std::size_t first, std::size_t end, const ScreenRect& part) {
        const ScreenRect* within = part == whole ? nullptr : &part;
        draw_batches(batches, first, end, false, within, [&](const Gathered& b) {
            const std::optional<ScreenRect>& rect = b.cached->placed.rect;
            const auto index = static_cast<std::size_t>(&b - batches.data());
            return (!within || !rect || rect->intersects(part)) &&
                   !std::binary_search(images.holes.begin(), images.holes.end(), index);
        });
    };
    if (images.lead_end > 0) {
        if (!make_image(images.lead, framebuffer, view)) {
            _keeping_fails = true;
            return false;
        }
        images.lead.view = images.view;
        glBindFramebuffer(GL_FRAMEBUFFER, images.lead.fbo);
        glEnable(GL_SCISSOR_TEST);
        if (!images.holes.empty()) {
            use_stencil(Stencil::mark);
            _drawn_anew = &batches[images.holes.front()];
            glClearStencil(0);
        }
        for (const ScreenRect& part : parts) {
            glScissor(part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (images.holes.empty() ? 0 : GL_STENCIL_BUFFER_BIT));
            draw(0, images.lead_end, part);
        }
        use_stencil(Stencil::off);
    }
    if (with_after) {
        for (const ScreenRect& part : parts) {
            if (!images.after.begin(view.width, view.height, background, part)) return false;
            draw(images.after_start, batches.size(), part);
        }
        if (!images.after.end(region)) return false;
    }
    images.region = region;
    return true;
}

void Renderer::render(const Group& root, const Camera& camera, Viewport view, const Color& background) {
    ++_frame;
    std::vector<Gathered> batches;
    Cached loose;  // what is not batched, gathered and uploaded anew
    std::vector<const Sprite*> sprites;
    Box bounds;
    _spans.clear();
    if (root.visible) gather(root, root.world_matrix(), batches, loose.batch, sprites, bounds);
    bounds.merge(loose.batch.bounds);
    loose.gpu = std::make_unique<Uploaded>(loose.batch);
    batches.push_back({nullptr, &loose});
    order_spans(batches);
    GLfloat line_width = 1;
    glGetFloatv(GL_LINE_WIDTH, &line_width);
    bool outlines_fit = true;  // within the margin of their pieces
    for (const bool blended_pass : {false, true}) {
        const std::size_t pass = blended_pass ? 1 : 0;
        for (std::size_t i = 0; i < batches.size(); ++i) {
            Gathered& b = batches[i];
            if (b.span >= 0) {
                // One batch of them all: every solid before every line, and the lines of the
                // look ranked last drawn last.
                const Span& span = _spans[static_cast<std::size_t>(b.span)];
                int last = -1;
                float after = line_width;
                for (std::size_t m = span.first; m < span.end; ++m) {
                    Gathered& member = batches[m];
                    if (blended_pass && !member.cached->gpu->blended) continue;
                    member.line_width_before[pass] = line_width;
                    outlines_fit = outlines_fit && (line_width <= widest_outline || !member.cached->batch.outlined());
                    const Batch& batch = member.cached->batch;
                    const uint32_t* ranks = span.ranks.data() + span.ranked[m - span.first] + batch.solids.size();
                    for (std::size_t r = 0; r < batch.lines.size(); ++r)
                        if ((batch.lines[r].style.color.a < 1) == blended_pass && static_cast<int>(ranks[r]) > last) {
                            last = static_cast<int>(ranks[r]);
                            after = batch.lines[r].style.width;
                        }
                }
                line_width = after;
                i = span.end - 1;
                continue;
            }
            if (blended_pass && !b.cached->gpu->blended) continue;
            b.line_width_before[pass] = line_width;
            outlines_fit = outlines_fit && (line_width <= widest_outline || !b.cached->batch.outlined());
            for (const LineRun& run : b.cached->batch.lines)
                if ((run.style.color.a < 1) == blended_pass) line_width = run.style.width;
        }
    }

    double near = 0, far = 0;
    _reach = camera.reach();
    camera.depth_range(near_content(batches, _reach), bounds, near, far);
    round_depth_range(camera.style == CameraStyle::perspective, near, far);

    GLint framebuffer = 0, read_framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
    const Mat4 view_matrix = camera.view_matrix();
    const Mat4 projection = camera.projection_matrix(view, near, far);
    ViewKey key;
    key.view = view_matrix.m;
    key.projection = projection.m;
    key.width = view.width;
    key.height = view.height;
    key.background = background;
    key.framebuffer = framebuffer;

    std::unique_ptr<KeptFrame>& kept_slot = _kept_frames[&root];
    if (!kept_slot) kept_slot = std::make_unique<KeptFrame>();
    KeptFrame& kept = *kept_slot;
    kept.last_used = _frame;
    const bool same_view = kept.last_view == key;
    kept.last_view = key;
    const bool keeping = _keep_images && !_keeping_fails;

    // What changed since the kept frame, and so the pixels to draw again over it.
    const Mat4 clip_from_world = projection * view_matrix;
    _clip_from_world = clip_from_world;
    for (const Gathered& b : batches) b.cached->placed.place(b.cached->batch, clip_from_world, view);
    std::vector<SpriteLook> looks;
    for (const Sprite* s : sprites)
        looks.push_back({s, s->position, s->width, s->height, s->image_revision(), !s->image().empty()});
    const ScreenRect whole{0, 0, view.width, view.height};
    // An outline wider than its batch's margin may reach past the batch's rectangle.
    _content_areas = outlines_fit ? content_areas(batches, looks, view) : std::vector<ScreenRect>{whole};
    std::optional<ScreenRect> damage;  // nothing: the whole frame is drawn
    if (keeping && kept.whole.fbo && kept.whole.view == key && outlines_fit)
        damage = kept.changes(batches, looks, clip_from_world, view, _batches);
    // Over nearly all the view, drawing it all costs no more and copies no image.
    if (damage && damage->within(view).area() * 10 > whole.area() * 9) damage.reset();

    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
    glViewport(0, 0, view.width, view.height);
    glDisable(GL_SCISSOR_TEST);
    ScreenRect redraw = damage ? damage->within(view) : whole;
    // The kept colour. Its depth is not needed: where the frame is drawn again the depth is
    // cleared or comes from an image first, and no one reads it after a frame.
    if (damage && !blit(kept.whole.fbo, static_cast<GLuint>(framebuffer), whole, GL_COLOR_BUFFER_BIT)) {
        _keeping_fails = true;
        kept.release();
        damage.reset();
        redraw = whole;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    _last_drawn_pixels = redraw.area();

    // The batches left as they were before the first one filled in this frame, which a lead image
    // may hold. A group new to the frame counts as filled too, though the renderer may still hold
    // a batch of its address from a group gone before, with the same things in it.
    const auto fresh = [&](const Gathered& g) {
        return !g.group || g.cached->filled == _frame || (!kept.batches.empty() && !kept.batches.contains(g.group));
    };
    // A span is drawn whole, or taken from an image whole; or, where the stencil can mark its
    // looks, from an image without its batches filled, which are drawn over it.
    const auto span_start = [&](std::size_t i) {
        return i < batches.size() && batches[i].span >= 0 ? _spans[static_cast<std::size_t>(batches[i].span)].first : i;
    };
    const auto first_fresh = static_cast<std::size_t>(std::find_if(batches.begin(), batches.end(), fresh) - batches.begin());
    std::size_t unchanged_lead = span_start(first_fresh);
    std::vector<std::size_t> holes;
    const bool stencil =
        attachment_parameter(framebuffer, GL_STENCIL_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE) >= 8;
    if (keeping && first_fresh < batches.size() && batches[first_fresh].span >= 0 && stencil) {
        const Span& span = _spans[static_cast<std::size_t>(batches[first_fresh].span)];
        std::size_t filled = 0;
        for (std::size_t i = first_fresh; i < span.end; ++i) filled += fresh(batches[i]) ? 1 : 0;
        if (span.looks_marked() && filled == 1) {
            holes.push_back(first_fresh);
            unchanged_lead = span.end;
        }
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_MULTISAMPLE);
    glDisable(GL_CULL_FACE);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixd(key.projection.data());
    glMatrixMode(GL_MODELVIEW);
    // A head light: placed before the view transform, it sits at the eye.
    glLoadIdentity();
    const GLfloat eye[] = {0, 0, 0, 1};
    const GLfloat white[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, eye);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightfv(GL_LIGHT0, GL_SPECULAR, white);
    glEnable(GL_LIGHT0);
    glEnable(GL_NORMALIZE);
    glLoadMatrixd(key.view.data());
    glEnableClientState(GL_VERTEX_ARRAY);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(1);

    // The batches after the last one filled in this frame, and the loose things when they are
    // as the frame before drew them, merged from an image.
    const std::size_t loose_index = batches.size() - 1;
    const Gathered& loose_now = batches[loose_index];
    const bool loose_steady = !loose.batch.outlined() || kept.loose_line_widths == loose_now.line_width_before;
    std::size_t after_start = batches.size();
    if (loose_steady && kept.whole.view == key && loose.batch.same_content(kept.loose)) {
        after_start = loose_index;
        while (after_start > unchanged_lead && !fresh(batches[after_start - 1])) --after_start;
        if (span_start(after_start) < after_start)
            after_start = _spans[static_cast<std::size_t>(batches[after_start].span)].end;
    }
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // The merging shader is compiled and checked once a frame could use it.
    const auto merger_usable = [this] {
        if (!_merger) _merger = std::make_unique<ImageMerger>();
        return _merger->usable();
    };
    const bool mergeable = keeping && after_start < batches.size() && samples == 0 && !redraw.empty() &&
                           attachment_parameter(framebuffer, GL_COLOR_ATTACHMENT0, GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE) == 8 &&
                           attachment_parameter(framebuffer, GL_DEPTH_ATTACHMENT, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE) == 24 &&
                           merger_usable();
    if (!mergeable) after_start = batches.size();

    // Images of the batches around those filled: those kept for them where they hold the rectangle
    // drawn again; otherwise drawn there in a frame drawn in part, and whole in a view that stays
    // when two frames in a row leave the same batches around those filled (a frame that changes
    // other batches once does not pay for them).
    for (const auto& kept_images : kept.images) kept_images->follow(batches, key, clip_from_world, view);
    KeptImages* images = nullptr;
    KeptFrame::Around around{unchanged_lead, after_start, std::move(holes)};
    const bool around_stays = same_view && around == kept.last_around;
    if (keeping && !redraw.empty() && (unchanged_lead > 0 || after_start < batches.size())) {
        images = kept.images_for(around, key);
        if (!(images && images->region.contains(redraw))) {
            if (damage || around_stays) {
                if (!images) images = &kept.spare_images(around, key);
                if (!draw_images(*images, batches, framebuffer, view, redraw, background)) {
                    images->release();
                    images = nullptr;
                }
                glDisable(GL_SCISSOR_TEST);
                glDisable(GL_STENCIL_TEST);
            } else {
                images = nullptr;
            }
        }
        if (images) images->last_used = _frame;
        if (_keeping_fails) {
            kept.release();
            images = nullptr;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }
    kept.last_around = std::move(around);
    // What lies outside the rectangle drawn again adds nothing to it.
    const auto shown = [&](const std::optional<ScreenRect>& rect) {
        return !damage || !rect || rect->intersects(redraw);
    };
    if (!redraw.empty()) {
        if (damage) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(redraw.x0, redraw.y0, redraw.x1 - redraw.x0, redraw.y1 - redraw.y0);
        }
        const bool from_lead = images && images->lead_end > 0;
        const bool over_lead = from_lead && !images->holes.empty();
        // Depth with its stencil, where there is one: copied alone, the driver may round it anew.
        if (from_lead && !blit(images->lead.fbo, static_cast<GLuint>(framebuffer), redraw,
                               GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencil ? GL_STENCIL_BUFFER_BIT : 0))) {
            _keeping_fails = true;
            kept.release();
            images = nullptr;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
        if ((!images || !from_lead) && (damage || !_content_clear || !_content_clear(_content_areas, background)))
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const ScreenRect* part = damage ? &redraw : nullptr;
        const bool from_after = images && images->after_start < batches.size();
        const std::size_t drawn_end = from_after ? images->after_start : batches.size();
        if (images && over_lead) {
            const std::vector<std::size_t>& drawn_anew = images->holes;
            const Span& span = _spans[static_cast<std::size_t>(batches[drawn_anew.front()].span)];
            use_stencil(Stencil::over);
            _drawn_anew = &batches[drawn_anew.front()];
            draw_batches(batches, span.first, span.end, false, part, [&](const Gathered& b) {
                const auto index = static_cast<std::size_t>(&b - batches.data());
                return shown(b.cached->placed.rect) && std::binary_search(drawn_anew.begin(), drawn_anew.end(), index);
            });
            use_stencil(Stencil::off);
        }
        draw_batches(batches, images ? images->lead_end : 0, drawn_end, false, part,
                     [&](const Gathered& b) { return shown(b.cached->placed.rect); });
        if (from_after) _merger->merge(images->after);
        glDepthMask(GL_FALSE);
        draw_batches(batches, 0, batches.size(), true, part,
                     [&](const Gathered& b) { return b.cached->gpu->blended && shown(b.cached->placed.rect); });
        glDepthMask(GL_TRUE);
        std::vector<const Sprite*> drawn_sprites;
        for (std::size_t i = 0; i < sprites.size(); ++i)
            if (shown(sprite_rect(looks[i], view))) drawn_sprites.push_back(sprites[i]);
        draw_sprites(drawn_sprites, view);
        glDisable(GL_SCISSOR_TEST);
    }
    glDisableClientState(GL_VERTEX_ARRAY);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);

    // The frame is kept when its view stays (while the camera moves a kept frame would never be
    // used), or when it was drawn over the kept one, which takes the pixels drawn again.
    if (keeping && (damage || same_view)) {
        const GLuint drawn = static_cast<GLuint>(framebuffer);
        const bool copied = damage ? redraw.empty() || blit(drawn, kept.whole.fbo, redraw, GL_COLOR_BUFFER_BIT)
                                   : copy_frame(kept.whole, framebuffer, view);
        if (copied) {
            kept.whole.view = key;
            kept.record(batches, std::move(looks));
        } else {
            _keeping_fails = true;
            kept.release();
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    }

    glPopClientAttrib();
    glPopAttrib();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(read_framebuffer));

    // What several frames did not use belongs to objects that are gone (or to another scene the
    // renderer draws now and then, which pays for its rebuild).
    const auto stale = [this](const auto& entry) { return _frame - entry.second->last_used > keep_frames; };
    std::erase_if(_batches, stale);
    std::erase_if(_textures, stale);
    std::erase_if(_kept_frames, stale);
}

}  // namespace scene
