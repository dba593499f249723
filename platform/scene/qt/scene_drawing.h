#pragma once
// What a scene view widget shows: the widget makes its OpenGL context current, binds its
// framebuffer and asks the drawing to draw into it.
#include "platform/scene/camera.h"
#include "platform/scene/renderer.h"

namespace scene {

class Drawing {
public:
    virtual ~Drawing() = default;
    // Draws the whole view, view.width x view.height pixels, with the widget's renderer.
    virtual void draw(Renderer& renderer, Viewport view) = 0;
};

}  // namespace scene
