/*
 * An offscreen framebuffer that pictures are drawn into and read back from. With samples, a second
 * plain framebuffer resolves them on each read. Its attachments are textures only when clearing in
 * parts is asked for and the context can clear textures; otherwise they are renderbuffers.
 * PreparedTargetMemory objects form a per-thread stack of sizes whose buffer memory a software
 * driver already has faulted in, and the constructor checks that stack so it does not prefault
 * again. The constructor records the framebuffer bindings and release() restores them; BoundTarget
 * does the same around a scope. Every read goes through read_pixels(), which gives rows counted
 * from the bottom; read() and the bitmap readers turn them into the callers' layouts.
 */
#include "platform/scene/offscreen_target.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/scene/bitmap_row.h"
#include "platform/scene/prefaulted_heap.h"

namespace scene {

namespace {

// A software driver keeps a buffer in heap memory, in tiles of 64 x 64 pixels, and zero-fills it
// when it is made. For a large target (a picture, not the gizmo) the colour and depth buffers
// (and the resolved colour with samples) find their memory faulted in ahead.
std::optional<PrefaultedHeap> prefaulted_buffers(int width, int height, int samples) {
    // Sizes are rounded up to whole tiles. 800 x 600 gives 832 x 640 x 4 = 2,129,920 bytes, under
    // 4 MiB, so nothing is prefaulted. 1920 x 1080 gives 1920 x 1088 x 4 = 8,355,840 bytes, so it
    // gets a heap of that plus 1 MiB in 2 blocks, or 3 blocks with samples.
    constexpr std::size_t tile = 64, pixel_bytes = 4, large = std::size_t(4) << 20;
    const auto tiled = [](int pixels) { return (static_cast<std::size_t>(pixels) + tile - 1) / tile * tile; };
    const std::size_t buffer =
        tiled(width) * tiled(height) * pixel_bytes * static_cast<std::size_t>(std::max(1, samples));
    if (buffer < large) return std::nullopt;
    // Room for the driver's own bookkeeping between the buffers; with samples the resolved colour
    // takes a third block, smaller than the others.
    constexpr std::size_t slack = std::size_t(1) << 20;
    return std::optional<PrefaultedHeap>(std::in_place, buffer + slack, samples > 0 ? 3 : 2);
}

// The innermost preparation on this thread; each one links to the one it replaced. They must
// therefore be destroyed in reverse order, on the thread that made them.
thread_local const PreparedTargetMemory* prepared_here = nullptr;

}  // namespace

// Always prefaults for an unsampled target of this size, which may give no heap for a small one.
PreparedTargetMemory::PreparedTargetMemory(int width, int height)
    : _heap(prefaulted_buffers(width, height, 0)), _width(width), _height(height), _outer(prepared_here) {
    prepared_here = this;
}

PreparedTargetMemory::~PreparedTargetMemory() { prepared_here = _outer; }

// Walks every enclosing preparation on this thread. Only an unsampled request of the same size
// whose preparation got a heap counts: after preparing 1920 x 1080, (1920, 1080, 0) is true and
// (1920, 1080, 4) is false.
bool PreparedTargetMemory::ready_for(int width, int height, int samples) {
    for (const PreparedTargetMemory* p = prepared_here; p; p = p->_outer)
        if (p->_heap && p->_width == width && p->_height == height && samples == 0) return true;
    return false;
}

OffscreenTarget::OffscreenTarget(int width, int height, int samples, Clearing clearing)
    : _width(width), _height(height) {
    GLint max_size = 0, max_samples = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &max_size);
    glGetIntegerv(GL_MAX_SAMPLES, &max_samples);
    // The size is checked before any GL object is made, against the context's largest renderbuffer
    // side.
    if (width <= 0 || height <= 0 || width > max_size || height > max_size)
        throw std::runtime_error("cannot render a picture of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels (at most " + std::to_string(max_size) +
                                 " per side)");
    const bool software = software_rasterizer();
    if (samples == automatic_samples) samples = software ? 0 : 4;
    // The clamp gives 0 on a context with no multisampling, and an ordinary unsampled target.
    samples = std::clamp(samples, 0, static_cast<int>(max_samples));
    // The heap lives until the constructor returns, and so spans the storage calls below.
    const std::optional<PrefaultedHeap> ready = software && !PreparedTargetMemory::ready_for(width, height, samples)
                                                    ? prefaulted_buffers(width, height, samples)
                                                    : std::nullopt;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_previous_draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_previous_read);

    // Texture attachments need glTexStorage2D and glClearTexSubImage: OpenGL 4.4, which libepoxy
    // reports as 44, or both extensions.
    _textures = clearing == Clearing::in_parts && samples == 0 &&
                (epoxy_gl_version() >= 44 ||
                 (epoxy_has_gl_extension("GL_ARB_clear_texture") && epoxy_has_gl_extension("GL_ARB_texture_storage")));
    glGenFramebuffers(1, &_draw_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _draw_fbo);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const auto attach = [&](GLenum format, GLenum attachment) {
        GLuint name = 0;
        if (_textures) {
            glGenTextures(1, &name);
            glBindTexture(GL_TEXTURE_2D, name);
            glTexStorage2D(GL_TEXTURE_2D, 1, format, width, height);
            glFramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, name, 0);
        } else {
            glGenRenderbuffers(1, &name);
            glBindRenderbuffer(GL_RENDERBUFFER, name);
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, name);
        }
        return name;
    };
    _color = attach(GL_RGBA8, GL_COLOR_ATTACHMENT0);
    // A stencil beside the depth: the renderer marks in it what a span of batches drew last.
    _depth = attach(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL_ATTACHMENT);
    // Only the texture path changed the 2D binding, so only it restores the binding saved above.
    if (_textures) glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));

    // Only samples need resolving into a plain image before reading; without them the drawn
    // image is read as it is, and a second one of the full size would cost as much again.
    bool complete = true;
    if (samples > 0) {
        glGenRenderbuffers(1, &_resolve_color);
        glBindRenderbuffer(GL_RENDERBUFFER, _resolve_color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glGenFramebuffers(1, &_resolve_fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _resolve_fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _resolve_color);
        complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    glBindFramebuffer(GL_FRAMEBUFFER, _draw_fbo);
    // On failure, release() deletes whatever names were made and rebinds the framebuffers found at
    // the start before the exception is thrown.
    if (!complete || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        release();
        throw std::runtime_error("the OpenGL context cannot render into an offscreen picture");
    }
}

OffscreenTarget::~OffscreenTarget() { release(); }

void OffscreenTarget::bind() { glBindFramebuffer(GL_FRAMEBUFFER, _draw_fbo); }

// Flushes the commands to the driver without waiting for them to finish.
void OffscreenTarget::submit() { glFlush(); }

bool OffscreenTarget::clear_areas(const std::vector<ScreenRect>& areas, const Color& background) {
    GLint bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
    // Returns false unless the attachments are textures and this target is the bound draw
    // framebuffer, leaving the clearing to the caller.
    if (!_textures || static_cast<GLuint>(bound) != _draw_fbo) return false;
    const float colour[] = {background.r, background.g, background.b, background.a};
    // One 24_8 word holds the depth in its top 24 bits and the stencil in its low byte: 0xFFFFFF
    // is depth 1.0 and 0x00 is stencil 0.
    const uint32_t far = 0xFFFFFF00;  // depth 1, stencil 0
    for (const ScreenRect& area : areas) {
        // Each area is clipped to the target, and one left empty is skipped.
        const ScreenRect r = area.within({_width, _height});
        if (r.empty()) continue;
        const int w = r.x1 - r.x0, h = r.y1 - r.y0;
        glClearTexSubImage(_color, 0, r.x0, r.y0, 0, w, h, 1, GL_RGBA, GL_FLOAT, colour);
        glClearTexSubImage(_depth, 0, r.x0, r.y0, 0, w, h, 1, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, &far);
    }
    return true;
}

BoundTarget::BoundTarget(OffscreenTarget& target) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &_previous_draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &_previous_read);
    target.bind();
}

BoundTarget::~BoundTarget() {
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_previous_draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_previous_read));
}

bool software_rasterizer() {
    // Matches the renderer string against the names of CPU rasterizers. It gives false when there
    // is no string, for example without a current context.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!name) return false;
    const std::string renderer(name);
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
        if (renderer.find(cpu) != std::string::npos) return true;
    return false;
}

void OffscreenTarget::release() {
    // The earlier framebuffers are bound again before deleting, so no deleted name stays bound;
    // names that are 0 are ignored by the deletes.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(_previous_draw));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(_previous_read));
    const GLuint fbos[] = {_draw_fbo, _resolve_fbo};
    glDeleteFramebuffers(2, fbos);
    const GLuint buffers[] = {_color, _depth};
    if (_textures) glDeleteTextures(2, buffers);
    else glDeleteRenderbuffers(2, buffers);
    glDeleteRenderbuffers(1, &_resolve_color);
    _draw_fbo = _resolve_fbo = _color = _depth = _resolve_color = 0;
}

void OffscreenTarget::read_pixels(unsigned format, int alignment, int first, int rows, uint8_t* out) {
    read_pixels(format, alignment, 0, _width, first, rows, out);
}

void OffscreenTarget::read_pixels(unsigned format, int alignment, int x0, int x1, int first, int rows,
                                  uint8_t* out) {
    // Rows are counted from the bottom. With samples, only the requested rectangle is resolved
    // into the plain framebuffer before it is read.
    unsigned source = _draw_fbo;
    if (_resolve_fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _draw_fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolve_fbo);
        glBlitFramebuffer(x0, first, x1, first + rows, x0, first, x1, first + rows, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = _resolve_fbo;
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glReadPixels(x0, first, x1 - x0, rows, format, GL_UNSIGNED_BYTE, out);
    // Leaves this target bound for both drawing and reading, so drawing can go on after a read.
    glBindFramebuffer(GL_FRAMEBUFFER, _draw_fbo);
}

RgbaImage OffscreenTarget::read_bottom_up() {
    RgbaImage image(_width, _height);
    // Alignment 1 with 4-byte pixels gives rows of exactly width x 4 bytes, with no padding.
    read_pixels(GL_RGBA, 1, 0, _height, image.pixels.data());
    return image;
}

std::size_t OffscreenTarget::bitmap_row_bytes(int width) { return scene::bitmap_row_bytes(width); }

void OffscreenTarget::read_bitmap_rows(int first, int rows, uint8_t* out) {
    // The colour buffer keeps red, green, blue, alpha: read so it comes at the speed of a copy.
    // Read as blue, green, red the driver converted it, more than twice as slow as reading it so
    // and reordering the bytes here.
    const std::size_t rgba_row = static_cast<std::size_t>(_width) * 4;
    const std::size_t size = rgba_row * static_cast<std::size_t>(rows);
    // The scratch buffer only grows and is reused across calls.
    if (_rgba_rows.size() < size) _rgba_rows.resize(size);
    read_pixels(GL_RGBA, 4, first, rows, _rgba_rows.data());
    const std::size_t row = bitmap_row_bytes(_width);
    // Output rows are bitmap_row_bytes(_width) apart, in the order read: the bottom row first.
    for (int y = 0; y < rows; ++y)
        rgba_to_bitmap_row(_rgba_rows.data() + static_cast<std::size_t>(y) * rgba_row, _width,
                           out + static_cast<std::size_t>(y) * row);
}

void OffscreenTarget::read_bitmap_columns(int first, int rows, int x0, int x1, uint8_t* out) {
    const std::size_t rgba_row = static_cast<std::size_t>(x1 - x0) * 4;
    const std::size_t size = rgba_row * static_cast<std::size_t>(rows);
    if (_rgba_rows.size() < size) _rgba_rows.resize(size);
    // Only columns x0 up to x1 are read and converted; output rows keep the full bitmap width, so
    // bytes outside x0 x 3 up to x1 x 3 are left as they were.
    read_pixels(GL_RGBA, 4, x0, x1, first, rows, _rgba_rows.data());
    const std::size_t row = bitmap_row_bytes(_width);
    for (int y = 0; y < rows; ++y)
        rgba_to_bgr(_rgba_rows.data() + static_cast<std::size_t>(y) * rgba_row, x1 - x0,
                    out + static_cast<std::size_t>(y) * row + static_cast<std::size_t>(x0) * 3);
}

RgbaImage OffscreenTarget::read() {
    RgbaImage image = read_bottom_up();
    // OpenGL counts rows from the bottom.
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    // Swaps row y with row _height - 1 - y for the top half. For a height of 5, rows 0 and 4 swap,
    // then 1 and 3, and row 2 stays.
    for (int y = 0; y < _height / 2; ++y)
        std::swap_ranges(image.pixels.begin() + static_cast<std::ptrdiff_t>(y * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                         image.pixels.begin() + static_cast<std::ptrdiff_t>((_height - 1 - y) * row));
    return image;
}

}  // namespace scene
