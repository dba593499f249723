#include "base/ui/testing/screenshot.h"

#include "base/ui/testing/screenshot_registry.h"

#include <QWidget>

namespace mp::shot {

std::vector<Entry>& registry()
{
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
    widget->setAttribute(Qt::WA_DontShowOnScreen);
    widget->show();
    const QSize hint = widget->sizeHint().expandedTo(widget->minimumSizeHint());
    widget->resize(width > 0 ? width : hint.width(), height > 0 ? height : hint.height());
    QImage image = widget->grab().toImage();
    delete widget;
    return image;
}

} // namespace mp::shot
