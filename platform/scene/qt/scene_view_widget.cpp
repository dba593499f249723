/*
 * Picks once per process which scene view to build. probe() tries to create an OpenGL context; if
 * it can, it makes the context current on an offscreen surface and checks the renderer name for
 * known software rasterizers. create_scene_view then builds the OpenGL widget, passing 0 rather
 * than 4 when the renderer is a software one, or the image widget when no context could be
 * created.
 */
#include "platform/scene/qt/scene_view_widget.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include <string>

#include "platform/scene/qt/scene_gl_widget.h"
#include "platform/scene/qt/scene_image_widget.h"

namespace scene {

namespace {

struct OpenGLProbe {
    bool has = false;
    bool software = false;  // drawn by the CPU, where multisampling multiplies every frame's time
};

const OpenGLProbe& probe() {
    // The static local runs the lambda once, on the first call, and every later call returns that
    // result.
    static const OpenGLProbe result = [] {
        OpenGLProbe r;
        QOpenGLContext context;
        if (!context.create()) return r;
        r.has = true;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        // has is already true here, so a failed surface or makeCurrent only leaves software false.
        if (surface.isValid() && context.makeCurrent(&surface)) {
            const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
            const std::string renderer = name ? name : "";
            for (const char* cpu : {"llvmpipe", "softpipe", "swrast"})
                r.software = r.software || renderer.find(cpu) != std::string::npos;
            context.doneCurrent();
        }
        return r;
    }();
    return result;
}

}  // namespace

bool platform_has_opengl() { return probe().has; }

QWidget* create_scene_view(Drawing& drawing, QWidget* parent) {
    if (platform_has_opengl()) return new SceneGLWidget(drawing, parent, probe().software ? 0 : 4);
    return new SceneImageWidget(drawing, parent);
}

}  // namespace scene
