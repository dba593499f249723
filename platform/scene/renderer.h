#pragma once
// Draws a scene with OpenGL (the compatibility profile, through libepoxy) into whatever
// framebuffer is bound: a window's, or an offscreen one. The renderer belongs to one context:
// create, use and destroy it while that context is current.
//
// Objects are collected into batches: lines by style, solids by material, texts by font and
// colour, all in world coordinates, held in buffer objects. Batched groups keep their batch until
// they change; the rest of the scene is collected again for every frame. Opaque things are drawn first, then the
// blended ones without writing depth, then the sprites over everything. Lines are smoothed by
// the framebuffer's multisampling, not line by line.
//
// When a frame shows the same view as the one before, the colour and depth of the batches that
// did not change are kept in an image of their own; while they stay unchanged, later frames
// start from that image and draw only the other batches' opaque things over it (the blended
// things and the sprites are always drawn). A batch that stays unchanged after the image was
// made has the image made again with it.
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/scene/camera.h"
#include "platform/scene/color.h"
#include "platform/scene/scene_object.h"

namespace scene {

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the background and draws the scene as the camera sees it into the viewport's
    // rectangle of the bound framebuffer (pixels). The depth range holds what lies within
    // `depth_limits` (the whole scene when it is empty), so that a far outlier cannot push the
    // near plane past what the view is about.
    void render(const Group& root, const Camera& camera, Viewport view, const Color& background,
                const Box& depth_limits = {});

    // Off for pictures drawn once each: keeping their image would only cost.
    void set_keep_images(bool keep) { _keep_images = keep; }

    struct Batch;
    struct Uploaded;

private:
    struct Cached;
    struct Texture;
    struct StaticImage;
    struct Gathered {
        const Group* group;  // nil for what is not batched
        const Uploaded* gpu;
        uint64_t revision;
        bool rebuilt;  // in this frame
    };
    void gather(const Group& group, const Mat4& world, std::vector<Gathered>& batches, Batch& loose,
                std::vector<const Sprite*>& sprites, Box& bounds);
    unsigned texture_for(const void* key, uint64_t revision, const RgbaImage& image, bool smooth);
    void draw_batch(const Uploaded& batch, bool transparent_pass);
    void draw_sprites(const std::vector<const Sprite*>& sprites, Viewport view);
    // Copies the bound framebuffer's colour and depth into a new image; false when it cannot.
    bool keep_image(StaticImage& image, int framebuffer, Viewport view);

    static constexpr uint64_t keep_frames = 16;
    uint64_t _frame = 0;
    std::unordered_map<const Group*, std::unique_ptr<Cached>> _batches;
    std::map<std::pair<const void*, uint64_t>, std::unique_ptr<Texture>> _textures;  // by owner or revision
    std::unordered_map<const Group*, std::unique_ptr<StaticImage>> _static_images;  // by root
    bool _static_images_fail = false;  // the framebuffer cannot be copied: always draw it all
    bool _keep_images = true;
};

}  // namespace scene
