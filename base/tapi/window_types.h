#pragma once
// Window handles, messages and window procedures as the host and the plug-ins' window toolkit
// exchange them.
//
// Handles crossing the host API (the main window's GetHandle, IDocker's GetWindow and SetWindow)
// are QWidget pointers as integers: one Qt runs in the process and the host's windows and the
// plug-ins' windows are its widgets. A handle may also be a number the headless host made up
// (0 where there is no window), so a handle becomes a widget again only through
// widget_from_handle (base/ui/window_handle.h), which checks that it is a live widget; never
// through a cast. The icon handle stays a 32-bit integer, widened with its sign.
#include <cstdint>

using HWND = intptr_t;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using WNDPROC = LRESULT (*)(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

inline constexpr UINT WM_DESTROY = 2;

// One process runs one window toolkit (the host's); its application window has this handle in
// every module.
inline constexpr HWND TOOLKIT_APPLICATION_WINDOW = 1;

inline intptr_t handle_from_host(int32_t handle) { return static_cast<intptr_t>(handle); }

// A queued message as the host's message loop takes it.
struct TMsg {
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    uint32_t time = 0;
    int32_t pt_x = 0;
    int32_t pt_y = 0;
};
