#include "platform/scene/qt/scene_image_widget.h"

#include <QPainter>

#include <stdexcept>

#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qimage_conversion.h"

namespace scene {

SceneImageWidget::SceneImageWidget(Drawing& drawing, QWidget* parent) : QWidget(parent), _drawing(drawing) {
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SceneImageWidget::~SceneImageWidget() {
    if (!_context) return;
    _context->make_current();
    _renderer.reset();
    _context.reset();
}

void SceneImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    const Viewport view{std::max(1, static_cast<int>(width() * ratio)), std::max(1, static_cast<int>(height() * ratio))};
    if (_failure.isEmpty()) {
        try {
            if (!_context) {
                _context = std::make_unique<HeadlessContext>();
                _renderer = std::make_unique<Renderer>();
            }
            _context->make_current();
            QImage picture;
            {
                OffscreenTarget target(view.width, view.height);
                _drawing.draw(*_renderer, view);
                picture = to_qimage(target.read());
            }
            _context->done_current();
            picture.setDevicePixelRatio(ratio);
            painter.drawImage(QPoint(0, 0), picture);
            return;
        } catch (const std::exception& e) {
            _failure = QString::fromUtf8(e.what());
        }
    }
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("The 3-D view cannot be shown: %1").arg(_failure));
}

}  // namespace scene
