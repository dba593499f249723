#pragma once
// The host's sibling barcode plug-in, which the plug-ins look for in the plug-in list: its
// barcode of a part is the part's uid without braces and dashes.
#include "base/interfaced_object.h"
#include "base/tapi/barcode_service.h"
#include "base/tapi/plugins.h"

namespace host {

class CBarcodeService : public CInterfacedObject, public virtual IPlugin, public virtual IBarcodeService {
public:
    static constexpr const char* plugin_name = "parts.tallymark";

    HRESULT GetName(std::string& name) override;
    HRESULT GetBarcode(INEntity* part, std::string& barcode) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;
};

}  // namespace host
