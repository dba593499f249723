#include "base/ui/content_scroll_area.h"

#include <QScrollBar>
#include <algorithm>

TContentScrollArea::TContentScrollArea(QWidget* content, QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setWidget(content);
    // The content's own background, not the viewport's.
    viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
}

// The width keeps room for the scroll bar, so that the content is never squeezed when it shows.
QSize TContentScrollArea::sizeHint() const {
    const QSize content = widget() ? widget()->sizeHint().expandedTo(widget()->minimumSizeHint()) : QSize();
    return content + QSize(verticalScrollBar()->sizeHint().width(), 0);
}

QSize TContentScrollArea::minimumSizeHint() const {
    const QSize content = widget() ? widget()->minimumSizeHint() : QSize();
    return QSize(content.width() + verticalScrollBar()->sizeHint().width(), std::min(content.height(), 120));
}
