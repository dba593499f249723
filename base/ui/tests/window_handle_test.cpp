// Window handles become widgets again only when they name live widgets.
#include "base/ui/window_handle.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "base/tapi/toolkit_application.h"
#include "base/tapi/window_procedures.h"
#include "base/ui/qt_toolkit_binding.h"

namespace ui {
namespace {

TEST(WindowHandle, OnlyALiveWidgetComesBack) {
    auto* window = new QWidget;
    auto* child = new QWidget(window);
    EXPECT_EQ(widget_from_handle(handle_of(window)), window);
    EXPECT_EQ(widget_from_handle(handle_of(child)), child);

    const HWND gone = handle_of(child);
    delete child;
    EXPECT_EQ(widget_from_handle(gone), nullptr);
    delete window;

    // What the headless host hands out where there is no window.
    for (HWND made_up : {HWND(0), TOOLKIT_APPLICATION_WINDOW, CreateWindowHandle(DefWindowProc), HWND(0x2001)})
        EXPECT_EQ(widget_from_handle(made_up), nullptr) << made_up;
    EXPECT_EQ(handle_of(nullptr), 0);
}

TEST(QtToolkitBinding, TheHostWindowIsTheOwnerTheBindingKept) {
    QWidget host;
    toolkit_application().owner = handle_of(&host);
    EXPECT_EQ(host_window(), &host);
    toolkit_application().owner = 0x100;
    EXPECT_EQ(host_window(), nullptr);
    toolkit_application().owner = 0;
    EXPECT_EQ(host_window(), nullptr);
}

}  // namespace
}  // namespace ui
