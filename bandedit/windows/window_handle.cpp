#include "bandedit/windows/window_handle.h"

#include <QApplication>
#include <QWidget>

intptr_t widget_handle(QWidget* widget) { return reinterpret_cast<intptr_t>(widget); }

QWidget* live_widget(intptr_t handle) {
    if (handle == 0) return nullptr;
    // Compared as numbers: the handle is not dereferenced before it is known to be a widget.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget_handle(widget) == handle) return widget;
    return nullptr;
}
