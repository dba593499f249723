#pragma once
// A framebuffer of the current OpenGL context to draw a picture into, multisampled when the
// context allows and draws on a graphics card; read() gives the picture. While it lives it is the
// bound framebuffer; the one bound before comes back when it is destroyed.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/scene/color.h"
#include "platform/scene/prefaulted_heap.h"
#include "platform/scene/rgba_image.h"
#include "platform/scene/screen_rect.h"

namespace scene {

class OffscreenTarget {
public:
    // Samples per pixel: 4 on a graphics card, none on a software rasterizer, where they would
    // multiply the time of every frame. Throws std::runtime_error when the context cannot make
    // such a framebuffer.
    static constexpr int automatic_samples = -1;
    // In parts: without samples, colour and depth are kept so that clear_areas can clear parts of
    // them without drawing (textures, not renderbuffers, which a kept frame's images copy from).
    enum class Clearing { whole, in_parts };
    OffscreenTarget(int width, int height, int samples = automatic_samples, Clearing clearing = Clearing::whole);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return _width; }
    int height() const { return _height; }
    // What was drawn so far, rows from the top down.
    RgbaImage read();
    // The same with the rows as OpenGL counts them, from the bottom up (as a bitmap file keeps
    // them): no pass to turn them over.
    RgbaImage read_bottom_up();
    // Rows of the picture as a 24-bit bitmap file keeps its pixels: blue, green, red, rows from
    // the bottom up, each row padded with zeros to a multiple of 4 bytes; `rows` rows from row
    // `first` (counted from the bottom), `out` holding bitmap_row_bytes(width) x rows bytes.
    // Only a buffer of that many rows is kept from reading to reading: a caller reading a large
    // picture band by band through a small buffer touches little fresh memory.
    static std::size_t bitmap_row_bytes(int width);
    void read_bitmap_rows(int first, int rows, uint8_t* out);
    // Only the pixels of columns [x0, x1) of those rows, into their place in `out`; the other
    // bytes of `out` stay as they were.
    void read_bitmap_columns(int first, int rows, int x0, int x1, uint8_t* out);
    // Binds the target again (after another one was bound in the same context).
    void bind();
    // Hands what was drawn to the driver to draw now, so that it draws while the caller does
    // something else before reading.
    void submit();
    // Clears colour (to the background) and depth within the rectangles (pixels, rows from the
    // bottom) when the target was made to be cleared in parts, is the bound one, and the context
    // can clear part of an image without drawing (a software rasterizer fills the memory at
    // once); says whether it did.
    bool clear_areas(const std::vector<ScreenRect>& areas, const Color& background);

private:
    // Reads rows of the picture, from the bottom up, in an OpenGL pixel format of bytes.
    void read_pixels(unsigned format, int alignment, int first, int rows, uint8_t* out);
    void read_pixels(unsigned format, int alignment, int x0, int x1, int first, int rows, uint8_t* out);
    // Deletes the buffers and binds the framebuffers bound before.
    void release();

    int _width, _height;
    int _previous_draw = 0, _previous_read = 0;
    unsigned _draw_fbo = 0, _resolve_fbo = 0;
    unsigned _color = 0, _depth = 0, _resolve_color = 0;
    bool _textures = false;  // colour and depth are textures, which can be cleared in part
    std::vector<uint8_t> _rgba_rows;  // the band read_bitmap_rows reorders
};

// The heap memory that the buffers of a target of that size take on a software rasterizer, made
// ready on the calling thread before any context exists: faulting it in takes about as long as
// loading the driver, which another thread can do meanwhile. A target of that size without
// samples made on this thread while it lives finds it ready instead of making its own.
class PreparedTargetMemory {
public:
    PreparedTargetMemory(int width, int height);
    ~PreparedTargetMemory();
    PreparedTargetMemory(const PreparedTargetMemory&) = delete;
    PreparedTargetMemory& operator=(const PreparedTargetMemory&) = delete;

    // Whether memory for a target of that size is ready on this thread.
    static bool ready_for(int width, int height, int samples);

private:
    std::optional<PrefaultedHeap> _heap;
    int _width, _height;
    const PreparedTargetMemory* _outer;
};

// Binds a target for as long as it lives; the framebuffers bound before come back afterwards.
class BoundTarget {
public:
    explicit BoundTarget(OffscreenTarget& target);
    ~BoundTarget();
    BoundTarget(const BoundTarget&) = delete;
    BoundTarget& operator=(const BoundTarget&) = delete;

private:
    int _previous_draw = 0, _previous_read = 0;
};

// Whether the current context draws with the CPU (Mesa's llvmpipe, softpipe or swrast).
bool software_rasterizer();

}  // namespace scene
