#pragma once
// The plug-in's window toolkit as the binding to the host sees it: its application window, the
// window that owns its forms, its icon, the font name new fonts take, and its own message
// pre-processing (dialog keys, hints, shortcuts), which the host's message loop feeds through
// the binding's message handler. Each module has its own.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "base/tapi/window_types.h"

struct TToolkitApplication {
    // The font-name field of the toolkit holds this many characters.
    static constexpr std::size_t font_name_capacity = 124;

    HWND handle = TOOLKIT_APPLICATION_WINDOW;
    HWND owner = 0;
    intptr_t icon = 0;
    std::string default_font_name;

    // The application's message event; it may set handled.
    std::function<void(TMsg& msg, bool& handled)> on_message;
    // The toolkit's steps of message pre-processing, asked in the order of the members; each
    // tells whether it took the message. Unset steps take nothing.
    std::function<bool(TMsg& msg)> pre_process;
    std::function<bool(TMsg& msg)> hint_message;
    std::function<bool(TMsg& msg)> mdi_message;
    std::function<bool(TMsg& msg)> key_message;
    std::function<bool(TMsg& msg)> dialog_message;
    // Calls waiting to run on the main thread.
    std::vector<std::function<void()>> pending_calls;

    // Runs the waiting calls once; calls queued meanwhile wait for the next time.
    void check_synchronize();
};

TToolkitApplication& toolkit_application();
