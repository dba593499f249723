#pragma once
// The on-screen scene view: a QOpenGLWidget whose context the renderer draws in.
#include <QOpenGLWidget>

#include <memory>

#include "platform/scene/qt/scene_drawing.h"

namespace scene {

class SceneGLWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    // samples: of the widget's framebuffer, for smooth lines.
    SceneGLWidget(Drawing& drawing, QWidget* parent = nullptr, int samples = 4);
    ~SceneGLWidget() override;

protected:
    void initializeGL() override;
    void paintGL() override;

private:
    void release_renderer();

    Drawing& _drawing;
    std::unique_ptr<Renderer> _renderer;
};

}  // namespace scene
