/*
 * Keeps a process-wide table with one record per subclassed window, holding the window's earlier
 * procedure and its handlers in the order they were added. AddWndProcHandler creates a record and
 * points the window at SubclassWndProc. For each message, SubclassWndProc builds a CSubclassChain
 * from a copy of that record, so a handler that adds or removes handlers, or makes the table
 * reallocate, does not disturb the dispatch already running. The chain skips copied handlers that
 * are no longer registered and ends at the saved procedure. A record is dropped when its last
 * handler is removed, or once WM_DESTROY has run through the chain.
 */
#include "base/tapi/subclass_wnd.h"

#include <algorithm>

#include "base/tapi/window_procedures.h"

namespace {
// In the order the windows were first subclassed; searched by handle.
std::vector<TSubclassRec>& records() {
    static std::vector<TSubclassRec> table;
    return table;
}

TSubclassRec* find_record(HWND wnd) {
    auto& table = records();
    auto it = std::find_if(table.begin(), table.end(), [&](const TSubclassRec& r) { return r.srWnd == wnd; });
    // The pointer is only good until the table next grows or shrinks, so callers use it before any
    // push_back or erase.
    return it == table.end() ? nullptr : &*it;
}

bool is_registered(HWND wnd, IWndProcHandler* handler) {
    TSubclassRec* rec = find_record(wnd);
    // Handlers are matched by pointer identity; a window without a record has no handlers.
    return rec && std::any_of(rec->srHandlers.begin(), rec->srHandlers.end(),
                              [&](const ComPtr<IWndProcHandler>& h) { return h.get() == handler; });
}

// Gives the window its saved procedure back and drops its record. The handlers are released
// after the table is consistent again, since their destructors may subclass or unsubclass.
void unsubclass(HWND wnd) {
    auto& table = records();
    auto it = std::find_if(table.begin(), table.end(), [&](const TSubclassRec& r) { return r.srWnd == wnd; });
    if (it == table.end()) return;
    // Moving the record out before the erase keeps its handler references alive until this
    // function returns.
    TSubclassRec gone = std::move(*it);
    table.erase(it);
    SetWindowProc(wnd, gone.srWndProc);
}

// One dispatch of one message over the handlers the window had when it arrived.
class CSubclassChain : public CInterfacedObject, public virtual IWndProcHandler, public virtual ISubclassChain {
public:
    // The chain owns its copy of the record, so every handler in it stays referenced for the whole
    // dispatch, even one removed meanwhile.
    explicit CSubclassChain(TSubclassRec subclass) : _subclass(std::move(subclass)) {}

    ComPtr<IWndProcHandler> next() override {
        while (_current < static_cast<int>(_subclass.srHandlers.size())) {
            ComPtr<IWndProcHandler> handler = _subclass.srHandlers[_current++];
            // _current moves on before the check, so a removed handler is skipped for good.
            // Example: with A and B, A removes B; the next call finds B at index 1 unregistered
            // and returns the chain.
            if (is_registered(_subclass.srWnd, handler.get())) return handler;
        }
        // The loop has run out, so this call and every later one yield the chain itself.
        return ComPtr<IWndProcHandler>(static_cast<IWndProcHandler*>(this));
    }

    LRESULT WndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam, ISubclassChain*) override {
        return CallWindowProc(_subclass.srWndProc, wnd, msg, wparam, lparam);
    }

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IWndProcHandler, ISubclassChain>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    TSubclassRec _subclass;
    int _current = 0;
};
}  // namespace

void AddWndProcHandler(HWND wnd, IWndProcHandler* handler) {
    if (!handler) return;
    TSubclassRec* rec = find_record(wnd);
    if (!rec) {
        // A record is made only for a live window; a second handler finds the existing record
        // instead.
        if (!IsWindow(wnd)) return;
        TSubclassRec fresh;
        fresh.init(wnd, GetWindowProc(wnd));
        records().push_back(std::move(fresh));
        // The record is in the table before the window is redirected, since SubclassWndProc
        // answers 0 for any window it has no record for.
        SetWindowProc(wnd, SubclassWndProc);
        rec = &records().back();
    }
    if (is_registered(wnd, handler)) return;
    rec->srHandlers.emplace_back(handler);
}

void RemoveWndProcHandler(HWND wnd, IWndProcHandler* handler) {
    TSubclassRec* rec = find_record(wnd);
    if (!rec) return;
    // removed keeps the handler alive past unsubclass, so its release happens after the table is
    // consistent.
    ComPtr<IWndProcHandler> removed;
    auto& handlers = rec->srHandlers;
    auto it = std::find_if(handlers.begin(), handlers.end(),
                           [&](const ComPtr<IWndProcHandler>& h) { return h.get() == handler; });
    if (it != handlers.end()) {
        removed = std::move(*it);
        handlers.erase(it);
    }
    if (handlers.empty()) unsubclass(wnd);
}

LRESULT SubclassWndProc(HWND wnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    TSubclassRec* rec = find_record(wnd);
    if (!rec) return 0;
    struct AfterDestroy {
        HWND wnd;
        bool destroying;
        ~AfterDestroy() {
            // This destructor runs after the chain returns or throws, so WM_DESTROY reaches every
            // handler and the saved procedure before the window is unsubclassed.
            if (destroying) unsubclass(wnd);
        }
    } after{wnd, msg == WM_DESTROY};
    // A copy of the record, not a pointer into the table, which handlers may change.
    auto chain = make_object<CSubclassChain>(*rec);
    ComPtr<IWndProcHandler> first = chain->next();
    return first->WndProc(wnd, msg, wparam, lparam, chain.get());
}

bool FindSubclassRec(HWND wnd, TSubclassRec& rec) {
    TSubclassRec* found = find_record(wnd);
    if (!found) return false;
    rec = *found;
    return true;
}
