#pragma once
// What millplan offers other plug-ins in the same host, found through its plug-in object:
// program texts translated, a panel's program in a machine format, the works of the whole
// project redrawn. Each operation returns a status (S_OK, or E_UNEXPECTED when it failed) and
// gives its result through its last argument.
#include <string>

#include "base/interface.h"

struct ICNC_Sharing : virtual IInterface {
    static constexpr GUID iid = make_guid("{C431DAB6-2DA2-45D8-A158-B8142F39D396}");
    using Parent = IInterface;
    virtual HRESULT encode_cnc_text(const std::string& text, std::string& result) = 0;
    virtual HRESULT decode_cnc_text(const std::string& text, std::string& result) = 0;
    virtual HRESULT export_part_text(IInterface* part, const std::string& extension, std::string& text) = 0;
    virtual HRESULT regenerate_project(bool with_progress) = 0;
};
