#pragma once
// An opaque image with the depth of its pixels, merged over the bound framebuffer as if what it
// shows were drawn there after what that holds: its pixels win where they lie nearer or at the
// same depth, and only where something was drawn into it. The depth goes through a colour
// texture and back into the depth test, which must give the very values stored; the merger checks
// that once for its context and declines where it does not hold.
#include <cstdint>

#include "platform/scene/color.h"
#include "platform/scene/screen_rect.h"

namespace scene {

class MergedImage {
public:
    MergedImage() = default;
    ~MergedImage() { release(); }
    MergedImage(const MergedImage&) = delete;
    MergedImage& operator=(const MergedImage&) = delete;

    // Binds the image's framebuffer for drawing within `part` (the scissor test on), cleared there
    // to the background and to the far depth, with the stencil test marking every pixel a
    // fragment reaches; false when it cannot. What was drawn outside `part` stays, while the
    // size does.
    bool begin(int width, int height, const Color& background, const ScreenRect& part);
    // Takes what was drawn within `region` as the image there; false when it cannot.
    bool end(const ScreenRect& region);
    bool made() const { return _made; }
    void release();

private:
    friend class ImageMerger;
    // Reads the drawn pixels of the region into the pack buffer and from there into the texture.
    void copy_through_pack(const ScreenRect& region, unsigned read_format, unsigned read_type, unsigned texture,
                           unsigned texture_type);
    int _width = 0, _height = 0;
    uint32_t _fbo = 0, _colour = 0, _depth_stencil = 0, _drawn_colour = 0, _depths = 0, _pack = 0;
    bool _made = false;
};

// The shader that merges images, for one context.
class ImageMerger {
public:
    ImageMerger() = default;
    ~ImageMerger();
    ImageMerger(const ImageMerger&) = delete;
    ImageMerger& operator=(const ImageMerger&) = delete;

    // Whether images merge exactly here; compiled and checked at the first call.
    bool usable();
    // Merges the image over the bound framebuffer's pixels that the scissor lets through, with the
    // depth test as it is set.
    void merge(const MergedImage& image);

private:
    bool check();
    uint32_t _program = 0;
    int _usable = -1;  // not known yet
};

}  // namespace scene
