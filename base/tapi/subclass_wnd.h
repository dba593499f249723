#pragma once
// Window subclassing: a chain of message handlers per window, installed through one shared
// window procedure and removed again when the last handler goes or the window is destroyed.
//
// A handler passes a message on by asking the chain it was given for `next` and calling that
// handler's WndProc with the same arguments and chain; one that does not ends the message
// there. Handlers see a message in the order they were added; the window's own procedure
// comes last.
//
// A dispatch works on the handlers the window had when the message arrived: handlers may add
// or remove handlers (of any window) meanwhile; one removed during the dispatch is not called
// any more, one added joins from the next message.
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/window_types.h"

struct ISubclassChain;

struct IWndProcHandler : virtual IInterface {
    static constexpr GUID iid = make_guid("{736FA101-0007-43C0-B68C-9677738204A6}");
    using Parent = IInterface;
    virtual LRESULT WndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam, ISubclassChain* chain) = 0;
};

struct ISubclassChain : virtual IInterface {
    static constexpr GUID iid = make_guid("{2C7BBF82-7974-4C8B-B352-677D34B318E8}");
    using Parent = IInterface;
    // The next handler; after the last one the chain itself, whose WndProc calls the window's
    // saved procedure.
    virtual ComPtr<IWndProcHandler> next() = 0;
};

// One subclassed window.
struct TSubclassRec {
    HWND srWnd = 0;
    WNDPROC srWndProc = nullptr;  // the procedure the window had before
    std::vector<ComPtr<IWndProcHandler>> srHandlers;

    void init(HWND wnd, WNDPROC wndProc) {
        srWnd = wnd;
        srWndProc = wndProc;
        srHandlers.clear();
    }
};

// Subclasses the window on its first handler; a handler already there is not added twice.
// A handle that is no window is left alone.
void AddWndProcHandler(HWND wnd, IWndProcHandler* handler);
// Removes the handler; when none is left, the window gets its saved procedure back. Removing a
// handler that is not there, or from a window that is not subclassed, is no error.
void RemoveWndProcHandler(HWND wnd, IWndProcHandler* handler);
// The window procedure of every subclassed window.
LRESULT SubclassWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam);

// The record of a subclassed window (a copy); false when the window is not subclassed.
bool FindSubclassRec(HWND wnd, TSubclassRec& rec);
