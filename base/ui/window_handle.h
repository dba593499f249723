#pragma once
// Window handles in Qt terms: a handle is the QWidget's pointer as an integer. Handles reach a
// module from the host API, where the headless host also hands out numbers of its own, so a
// handle becomes a widget again only here, and only when it names a live widget.
#include "base/tapi/window_types.h"

class QWidget;

namespace ui {

HWND handle_of(QWidget* widget);
// The live widget the handle names; nil for 0, made-up numbers and widgets that were destroyed.
QWidget* widget_from_handle(HWND handle);

}  // namespace ui
