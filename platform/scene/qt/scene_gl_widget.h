#pragma once
// The on-screen scene view: a QOpenGLWidget whose context the renderer draws in.
#include <QOpenGLWidget>

#include <memory>

#include "platform/scene/qt/scene_drawing.h"

namespace scene {

class SceneGLWidget : public QOpenGLWidget {
    Q_OBJECT
public:
    SceneGLWidget(Drawing& drawing, QWidget* parent = nullptr);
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
