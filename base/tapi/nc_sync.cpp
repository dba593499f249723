/*
 * Keeps the window-sync service and the sync records in one function-local static, created on
 * first use and shared by every caller in the module.
 */
#include "base/tapi/nc_sync.h"

namespace {
struct SyncState {
    ComPtr<IInterface> service;
    std::vector<TNCSyncRec> records;
};
SyncState& state() {
    static SyncState s;
    return s;
}
}  // namespace

ComPtr<IInterface> window_sync_service() { return state().service; }
void set_window_sync_service(ComPtr<IInterface> service) { state().service = std::move(service); }
std::vector<TNCSyncRec>& nc_sync_records() { return state().records; }
