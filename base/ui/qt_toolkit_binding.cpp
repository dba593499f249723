/*
 * Gives the host's main window as a widget, and the window a dialog should go over: the active
 * modal widget if any, else that host window.
 */
#include "base/ui/qt_toolkit_binding.h"

#include <QApplication>

#include "base/tapi/toolkit_application.h"
#include "base/ui/window_handle.h"

namespace ui {

QWidget* host_window() { return widget_from_handle(toolkit_application().owner); }

QWidget* dialog_owner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return host_window();
}

}  // namespace ui
