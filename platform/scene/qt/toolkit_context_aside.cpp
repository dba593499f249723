#include "platform/scene/qt/toolkit_context_aside.h"

#include <QOpenGLContext>

namespace scene {

ToolkitContextAside::ToolkitContextAside() {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!current) return;
    _context = current;
    _surface = current->surface();
    current->doneCurrent();
}

ToolkitContextAside::~ToolkitContextAside() {
    // The headless context is released by now: the toolkit's can be current again.
    if (_context && _surface) _context->makeCurrent(_surface);
}

}  // namespace scene
