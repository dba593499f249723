#pragma once
// The host's window-sync service and the record that ties one message handler to one window.
// The binding to the host takes and drops the service; nothing else calls it.
#include <vector>

#include "base/interface.h"
#include "base/tapi/subclass_wnd.h"

struct TNCSyncRec {
    HWND ncWnd = 0;
    ComPtr<IWndProcHandler> ncHandler;

    void start(HWND wnd, IWndProcHandler* handler) {
        ncWnd = wnd;
        ncHandler = handler;
        AddWndProcHandler(wnd, handler);
    }
    void stop() {
        RemoveWndProcHandler(ncWnd, ncHandler.get());
        ncHandler = nullptr;
    }
};

ComPtr<IInterface> window_sync_service();
void set_window_sync_service(ComPtr<IInterface> service);
// The module's sync records; released with the service when the module unloads.
std::vector<TNCSyncRec>& nc_sync_records();
