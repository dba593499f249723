/*
 * Carries the plug-in list to the plug-ins. A CPluginList holds entries, and each item view wraps
 * one entry's object for the caller.
 */
#include "platform/host/plugin_list.h"

#include "base/tapi/host_status.h"

namespace host {

HRESULT CPluginItem::GetInstance(ComPtr<IInterface>& instance) { return deliver(instance, _instance); }

bool CPluginItem::get_interface(const GUID& iid, void** obj) {
    return answer<IPluginItem>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CPluginList::GetCount(int32_t& count) { return deliver(count, static_cast<int32_t>(_entries.size())); }

// Each call makes a new item that shares the entry's object; an index outside 0 to count − 1 gives
// E_INVALIDARG.
HRESULT CPluginList::GetItem(int32_t index, ComPtr<IPluginItem>& item) {
    if (index < 0 || index >= static_cast<int32_t>(_entries.size())) return E_INVALIDARG;
    item = make_object<CPluginItem>(_entries[static_cast<size_t>(index)].instance);
    return S_OK;
}

bool CPluginList::get_interface(const GUID& iid, void** obj) {
    return answer<IPluginList>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

}  // namespace host
