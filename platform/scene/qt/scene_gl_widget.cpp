#include "platform/scene/qt/scene_gl_widget.h"

#include <QOpenGLContext>

namespace scene {

SceneGLWidget::SceneGLWidget(Drawing& drawing, QWidget* parent, int samples)
    : QOpenGLWidget(parent), _drawing(drawing) {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setStencilBufferSize(8);  // the renderer marks in it what a layer drew, to draw part of it again
    format.setSamples(samples);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    setFormat(format);
}

SceneGLWidget::~SceneGLWidget() {
    release_renderer();
    // The base class destroys the context after this object is gone: no call back into it.
    if (QOpenGLContext* c = context()) disconnect(c, nullptr, this, nullptr);
}

void SceneGLWidget::initializeGL() {
    // A context that goes away takes the renderer's objects with it.
    connect(context(), &QOpenGLContext::aboutToBeDestroyed, this, &SceneGLWidget::release_renderer,
            Qt::UniqueConnection);
    _renderer = std::make_unique<Renderer>();
}

void SceneGLWidget::paintGL() {
    if (!_renderer) return;
    const qreal ratio = devicePixelRatioF();
    _drawing.draw(*_renderer, {static_cast<int>(width() * ratio), static_cast<int>(height() * ratio)});
}

void SceneGLWidget::release_renderer() {
    if (!_renderer) return;
    makeCurrent();
    _renderer.reset();
    doneCurrent();
}

}  // namespace scene
