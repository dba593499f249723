#pragma once
// What a plug-in object tells the host about itself (type-library style, with a status).
#include <string>

#include "base/interface.h"

struct IPlugin : virtual IInterface {
    static constexpr GUID iid = make_guid("{E987C0B2-5651-4B1B-9837-B695AF8E1D22}");
    using Parent = IInterface;
    virtual HRESULT GetName(std::string& name) = 0;
};
