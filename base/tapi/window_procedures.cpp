/*
 * Keeps one process-wide table from window handle to its current procedure, and every function
 * here reads or changes that table. A message reaches a window only through whatever procedure the
 * table holds when it is sent.
 */
#include "base/tapi/window_procedures.h"

#include <map>

namespace {
std::map<HWND, WNDPROC>& windows() {
    static std::map<HWND, WNDPROC> table;
    return table;
}
// Handles made here start well above the toolkit's application window.
HWND next_handle = 0x100;
}  // namespace

// Skips handles already taken, such as ones given to RegisterWindowHandle, so a new window never
// overwrites another's entry.
HWND CreateWindowHandle(WNDPROC proc) {
    while (windows().count(next_handle)) ++next_handle;
    HWND wnd = next_handle++;
    windows()[wnd] = proc;
    return wnd;
}

void RegisterWindowHandle(HWND wnd, WNDPROC proc) { windows()[wnd] = proc; }

bool IsWindow(HWND wnd) { return windows().count(wnd) != 0; }

WNDPROC GetWindowProc(HWND wnd) {
    auto it = windows().find(wnd);
    return it == windows().end() ? nullptr : it->second;
}

WNDPROC SetWindowProc(HWND wnd, WNDPROC proc) {
    auto it = windows().find(wnd);
    if (it == windows().end()) return nullptr;
    WNDPROC old = it->second;
    it->second = proc;
    return old;
}

LRESULT CallWindowProc(WNDPROC proc, HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return proc ? proc(wnd, msg, wparam, lparam) : 0;
}

LRESULT SendMessage(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    return CallWindowProc(GetWindowProc(wnd), wnd, msg, wparam, lparam);
}

void DestroyWindow(HWND wnd) {
    if (!IsWindow(wnd)) return;
    // The entry is erased in the destructor, so the window stays known while its procedure handles
    // WM_DESTROY and is forgotten even if that procedure throws.
    struct Forget {
        HWND wnd;
        ~Forget() { windows().erase(wnd); }
    } forget{wnd};
    SendMessage(wnd, WM_DESTROY, 0, 0);
}

LRESULT DefWindowProc(HWND, UINT, WPARAM, LPARAM) { return 0; }
