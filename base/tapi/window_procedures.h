#pragma once
// The headless window manager: the windows this module knows and the window procedure each has
// now. Subclassing replaces a window's procedure and calls the saved one; messages sent to a
// window go to its current procedure.
#include "base/tapi/window_types.h"

// A new window with the given procedure.
HWND CreateWindowHandle(WNDPROC proc);
// A window whose handle is given (the toolkit's application window, a host window).
void RegisterWindowHandle(HWND wnd, WNDPROC proc);
bool IsWindow(HWND wnd);
// The current procedure; nullptr for a handle that is no window.
WNDPROC GetWindowProc(HWND wnd);
// Replaces the procedure and gives the one it had; nothing happens for a handle that is no window.
WNDPROC SetWindowProc(HWND wnd, WNDPROC proc);
// Calls proc; 0 for a nil procedure.
LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Calls the window's current procedure; 0 for a handle that is no window.
LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
// Sends WM_DESTROY and forgets the window.
void DestroyWindow(HWND wnd);
// The procedure of a window that handles nothing itself: every message gives 0.
LRESULT DefWindowProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);
