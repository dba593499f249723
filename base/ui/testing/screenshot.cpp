/*
 * Keeps the list of screenshot renderers and turns widgets into images. Each grab function takes
 * ownership of the widget and deletes it after rendering, also when grab_window throws, so a
 * render leaves no window behind.
 */
#include "base/ui/testing/screenshot.h"

#include "base/ui/testing/screenshot_registry.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <stdexcept>
#include <string>

namespace mp::shot {

std::vector<Entry>& registry()
{
    // A function-local static is built on first use, so MP_SCREENSHOT registrations that run
    // during other files' static initialisation always find it constructed.
    static std::vector<Entry> entries;
    return entries;
}

bool add(const std::string& name, Render render)
{
    registry().push_back({name, std::move(render)});
    return true;
}

QImage grab(QWidget* widget, int width, int height)
{
    // Showing polishes and lays out the widget without putting it on a screen.
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    // A width or height of 0 takes the hint, raised to the minimum size hint where that is larger.
    const QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint());
    widget->resize(width > 0 ? width : hint.width(), height > 0 ? height : hint.height());
    QImage image = widget->grab().toImage();
    delete widget;
    return image;
}

QImage grab_window(QWidget* window)
{
    window->show();
    // Lets the window settle its frame and layout before the frame is measured.
    QApplication::processEvents();
    const QRect frame = window->frameGeometry();
    const QRect room = window->screen()->availableGeometry();
    if (!room.contains(frame)) {
        const std::string name = window->objectName().toStdString();
        delete window;
        throw std::runtime_error(name + ": " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) +
                                 " does not fit the screen's " + std::to_string(room.width()) + "x" +
                                 std::to_string(room.height()));
    }
    QImage image = window->grab().toImage();
    delete window;
    return image;
}

} // namespace mp::shot
