/*
 * A QToolBar that forces one fixed size on its tool buttons and, in gradient style, paints its own
 * three-band background. set_button_size and applyDefaults resize all current buttons, and
 * actionEvent resizes again whenever an action is added, so later buttons match. set_drawing_style
 * only repaints, and in normal style paintEvent leaves painting to QToolBar.
 */
#include "base/ui/blended_toolbar.h"

#include <QActionEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QToolButton>

#include "base/ui/blend_colors.h"

TBlendedToolbar::TBlendedToolbar(QWidget* parent) : QToolBar(parent) {}

void TBlendedToolbar::set_drawing_style(TDrawingStyle style) {
    _drawing_style = style;
    update();
}

void TBlendedToolbar::set_button_size(QSize size) {
    _button_size = size;
    size_buttons();
}

void TBlendedToolbar::applyDefaults() {
    _button_size = QSize(28, 30);
    setContentsMargins(2, 0, 0, 0);
    setStyleSheet(QString());
    QPalette p = palette();
    // The gradient in paintEvent is derived from Window, so this makes it follow the button-face
    // colour.
    p.setColor(QPalette::Window, p.color(QPalette::Button));
    setPalette(p);
    size_buttons();
}

void TBlendedToolbar::actionEvent(QActionEvent* event) {
    QToolBar::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) size_buttons();
}

void TBlendedToolbar::size_buttons() {
    for (QAction* action : actions())
        if (auto* button = qobject_cast<QToolButton*>(widgetForAction(action))) button->setFixedSize(_button_size);
}

void TBlendedToolbar::paintEvent(QPaintEvent* event) {
    if (_drawing_style != TDrawingStyle::gradient) return QToolBar::paintEvent(event);
    // Three bands, lighter above the middle and a slight step at it, from the toolbar colour
    // darkened a little.
    const QColor white(Qt::white);
    const QColor base = BlendColors(palette().color(QPalette::Window), QColor(Qt::black), 12, 1);
    const QRect r = rect();
    // A 30-pixel bar (top 0, bottom 29) gives m = 14, so the bands cover rows 0..12, 12..14 and
    // 14..29. Each shared row is painted over by the later band.
    const int m = (r.top() + r.bottom()) / 2;
    QPainter painter(this);
    const auto band = [&](int top, int bottom, const QColor& from, const QColor& to) {
        QLinearGradient g(0, top, 0, bottom);
        g.setColorAt(0, from);
        g.setColorAt(1, to);
        painter.fillRect(QRect(r.left(), top, r.width(), bottom - top + 1), g);
    };
    band(r.top(), m - 2, BlendColors(white, base, 20, 1), BlendColors(white, base, 1, 2));
    band(m - 2, m, BlendColors(white, base, 1, 4), BlendColors(white, base, 1, 20));
    band(m, r.bottom(), BlendColors(white, base, 1, 10), BlendColors(white, base, 1, 3));
}
