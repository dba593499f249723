#pragma once
// The widget that shows a scene drawing on screen. Where the platform offers OpenGL it is a
// QOpenGLWidget; elsewhere (the offscreen platform of tests and screenshots, a session without
// a display) it draws through the headless context and shows the picture. Input events reach
// the widget as usual; its owner filters them.
#include <QWidget>

#include "platform/scene/qt/scene_drawing.h"

namespace scene {

// A new view of the drawing (not owned; it must outlive the widget).
QWidget* create_scene_view(Drawing& drawing, QWidget* parent = nullptr);

// Whether create_scene_view makes OpenGL widgets on this platform.
bool platform_has_opengl();

}  // namespace scene
