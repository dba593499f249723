#pragma once
// Window handles, messages and window procedures as the host and the plug-ins' window toolkit
// exchange them. The host gives handles as 32-bit integers; they are widened with their sign.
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

inline HWND handle_from_host(int32_t handle) { return static_cast<HWND>(handle); }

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
