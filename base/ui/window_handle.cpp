#include "base/ui/window_handle.h"

#include <QApplication>
#include <QWidget>

namespace ui {

HWND handle_of(QWidget* widget) { return reinterpret_cast<HWND>(widget); }

QWidget* widget_from_handle(HWND handle) {
    if (handle == 0 || !QApplication::instance()) return nullptr;
    // Compared as numbers: a made-up handle is never dereferenced.
    for (QWidget* widget : QApplication::allWidgets())
        if (handle_of(widget) == handle) return widget;
    return nullptr;
}

}  // namespace ui
