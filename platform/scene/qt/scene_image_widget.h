#pragma once
// The scene view where the platform has no OpenGL: every paint draws through a headless
// context into a picture and shows it. When no headless context can be made, the widget says
// so in place of the view.
#include <QWidget>

#include <memory>

#include "platform/scene/qt/scene_drawing.h"

namespace scene {

class HeadlessContext;
class OffscreenTarget;

class SceneImageWidget : public QWidget {
    Q_OBJECT
public:
    SceneImageWidget(Drawing& drawing, QWidget* parent = nullptr);
    ~SceneImageWidget() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Drawing& _drawing;
    std::unique_ptr<HeadlessContext> _context;
    std::unique_ptr<Renderer> _renderer;
    std::unique_ptr<OffscreenTarget> _target;  // kept while the size stays
    QString _failure;
};

}  // namespace scene
