#include "base/ui/screen_fit.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

QMargins frame_allowance(const QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins real(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                        frame.bottom() - client.bottom());
    // Until the window manager has framed it: a title bar and thin borders.
    const QMargins usual(8, 40, 8, 8);
    return QMargins(std::max(real.left(), usual.left()), std::max(real.top(), usual.top()),
                    std::max(real.right(), usual.right()), std::max(real.bottom(), usual.bottom()));
}

void fit_to_area(QWidget* window, const QRect& available) {
    const QMargins frame = frame_allowance(window);
    const QSize room = available.size().shrunkBy(frame);
    // A window never sized explicitly takes its layout's wish, not the toolkit's guess (which
    // stops at two thirds of the screen).
    QSize wanted = window->testAttribute(Qt::WA_Resized) ? window->size() : window->sizeHint();
    wanted = wanted.expandedTo(window->minimumSizeHint()).expandedTo(window->minimumSize());
    window->resize(wanted.boundedTo(room).boundedTo(window->maximumSize()));
    // A window not placed yet is placed when it shows (a dialog centres itself on its owner).
    if (!window->testAttribute(Qt::WA_Moved)) return;
    const QRect client = available.marginsRemoved(frame);
    QPoint at = window->pos();
    at.setX(std::clamp(at.x(), client.left(), std::max(client.left(), client.right() + 1 - window->width())));
    at.setY(std::clamp(at.y(), client.top(), std::max(client.top(), client.bottom() + 1 - window->height())));
    if (at != window->pos()) window->move(at);
}

void fit_to_screen(QWidget* window) {
    if (const QScreen* screen = window->screen()) fit_to_area(window, screen->availableGeometry());
}

}  // namespace ui
