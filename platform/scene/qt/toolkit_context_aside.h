#pragma once
// Sets aside, while it lives, the toolkit's OpenGL context current on this thread, so that a
// headless context can be made current here. An on-screen view leaves its context current after
// it paints, and on an X display that context is GLX's: the system's GL dispatch then refuses to
// make an EGL context current on the same thread (EGL_BAD_ACCESS). Afterwards the toolkit's
// context is current again on its surface, as the toolkit left it.
//
//   const scene::ToolkitContextAside aside;   // before the headless context is made current
//   context.make_current(); ... context.done_current();
#include <QPointer>

class QOpenGLContext;
class QSurface;

namespace scene {

class ToolkitContextAside {
public:
    ToolkitContextAside();
    ~ToolkitContextAside();
    ToolkitContextAside(const ToolkitContextAside&) = delete;
    ToolkitContextAside& operator=(const ToolkitContextAside&) = delete;

private:
    QPointer<QOpenGLContext> _context;
    QSurface* _surface = nullptr;
};

}  // namespace scene
