#pragma once
// Window handles crossing the host's interfaces are widgets of the one Qt of the process, passed
// as integers. A handle from the host is used as a widget only when it names a live one: the
// headless host hands out numbers that are no widgets at all.
#include <cstdint>

class QWidget;

intptr_t widget_handle(QWidget* widget);
// The live widget the handle names; nil for 0 and for anything else.
QWidget* live_widget(intptr_t handle);
