#include "platform/scene/qt/scene_view_widget.h"

#include <QOpenGLContext>

#include "platform/scene/qt/scene_gl_widget.h"
#include "platform/scene/qt/scene_image_widget.h"

namespace scene {

bool platform_has_opengl() {
    static const bool has = [] {
        QOpenGLContext probe;
        return probe.create();
    }();
    return has;
}

QWidget* create_scene_view(Drawing& drawing, QWidget* parent) {
    if (platform_has_opengl()) return new SceneGLWidget(drawing, parent);
    return new SceneImageWidget(drawing, parent);
}

}  // namespace scene
