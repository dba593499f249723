#pragma once
// The service of the host's sibling barcode plug-in, found in the host's plug-in list.
#include <string>

#include "base/interface.h"
#include "base/tapi/structure.h"

struct IBarcodeService : virtual IInterface {
    static constexpr GUID iid = make_guid("{DE52E8C7-652A-4688-87AD-A1DACD98D4E9}");
    using Parent = IInterface;
    virtual HRESULT GetBarcode(INEntity* part, std::string& barcode) = 0;
};
