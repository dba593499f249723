/*
 * Answers as a plug-in named plugin_name. For a part that is a host entity, it returns the
 * entity's uid text without braces and dashes.
 */
#include "platform/host/barcode_service.h"

#include "base/tapi/host_status.h"
#include "platform/host/entity.h"

namespace host {

bool CBarcodeService::get_interface(const GUID& iid, void** obj) {
    return answer<IPlugin, IBarcodeService>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
}

HRESULT CBarcodeService::GetName(std::string& name) { return deliver(name, plugin_name); }

HRESULT CBarcodeService::GetBarcode(INEntity* part, std::string& barcode) {
    CEntity* entity = host_entity_of(part);
    // Anything that is not a host entity returns E_INVALIDARG and leaves barcode as it was.
    if (!entity) return E_INVALIDARG;
    barcode.clear();
    // For example, "{1a2b-3c}" becomes "1a2b3c".
    for (char c : entity->uid_text())
        if (c != '{' && c != '}' && c != '-') barcode += c;
    return S_OK;
}

}  // namespace host
