/*
 * Shows the scene drawn off screen in an ordinary widget: each paint makes the headless context
 * and renderer once, keeps a target of the widget's pixel size, draws into it, reads the picture
 * back and paints it. The first exception is kept as _failure, and from then on every paint shows
 * only that message.
 */
#include "platform/scene/qt/scene_image_widget.h"

#include <QPainter>

#include <stdexcept>

#include "platform/scene/headless_context.h"
#include "platform/scene/offscreen_target.h"
#include "platform/scene/qt/qimage_conversion.h"

namespace scene {

SceneImageWidget::SceneImageWidget(Drawing& drawing, QWidget* parent) : QWidget(parent), _drawing(drawing) {
    // Every pixel is painted, by the picture or by the fill, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

SceneImageWidget::~SceneImageWidget() {
    // Target and renderer go with the context current and before it, since they hold its objects.
    if (!_context) return;
    _context->make_current();
    _target.reset();
    _renderer.reset();
    _context.reset();
}

void SceneImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const qreal ratio = devicePixelRatioF();
    // At least one pixel each way, so a collapsed widget never asks for an empty target.
    const Viewport view{std::max(1, static_cast<int>(width() * ratio)), std::max(1, static_cast<int>(height() * ratio))};
    if (_failure.isEmpty()) {
        try {
            if (!_context) {
                _context = std::make_unique<HeadlessContext>();
                _renderer = std::make_unique<Renderer>();
            }
            _context->make_current();
            if (!_target || _target->width() != view.width || _target->height() != view.height) {
                // The old target goes first: its destructor binds back what was bound before it,
                // and the new one then records that as its previous framebuffer.
                _target.reset();
                _target = std::make_unique<OffscreenTarget>(view.width, view.height);
            }
            _target->bind();
            _drawing.draw(*_renderer, view);
            QImage picture = to_qimage(_target->read());
            _context->done_current();
            picture.setDevicePixelRatio(ratio);
            painter.drawImage(QPoint(0, 0), picture);
            return;
        } catch (const std::exception& e) {
            // No retry: once set, the failure skips drawing on every later paint.
            _failure = QString::fromUtf8(e.what());
        }
    }
    painter.fillRect(rect(), palette().window());
    painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                     tr("The 3-D view cannot be shown: %1").arg(_failure));
}

}  // namespace scene
