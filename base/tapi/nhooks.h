#pragma once
// The host's native hooks: fired before and after the host's own commands on the selection, and
// around captions, previews and project opening. Each hook interface has one operation; a plug-in
// implements those it wants, and the host calls every plug-in that answers one, in load order.
#include <cstdint>
#include <string>

#include "base/interface.h"
#include "base/tapi/structure.h"

#define TAPI_SELECTION_HOOK(NAME, GUID_TEXT)              \
    struct INHook_##NAME : virtual IInterface {           \
        static constexpr GUID iid = make_guid(GUID_TEXT); \
        using Parent = IInterface;                        \
        virtual void NAME(INSelection* selection) = 0;    \
    }

TAPI_SELECTION_HOOK(before_selection_move, "{F200E60E-94EC-49ED-88AE-42C5035B2D6B}");
TAPI_SELECTION_HOOK(after_selection_move, "{86E97888-CE8A-4A8C-B275-1991AAF14CE0}");
TAPI_SELECTION_HOOK(before_selection_resize, "{5051F61C-D640-4305-986E-878CB133FF60}");
TAPI_SELECTION_HOOK(after_selection_resize, "{D5051136-9C14-4EFB-B173-E283721A5161}");
TAPI_SELECTION_HOOK(before_selection_rotate, "{787D6E26-4E27-49C3-A82A-B3E4F0CA6ED0}");
TAPI_SELECTION_HOOK(after_selection_rotate, "{81AB471E-0A65-4033-A047-66EEF4B860C6}");
TAPI_SELECTION_HOOK(before_selection_mirror, "{E740038E-2F61-4316-9C3F-97714A9FFBB2}");
TAPI_SELECTION_HOOK(after_selection_mirror, "{42971602-9BD6-4ADA-9648-43C3A5497396}");
TAPI_SELECTION_HOOK(before_selection_clone, "{BA57A41C-2696-4D2F-BA49-276EEFE974B5}");
TAPI_SELECTION_HOOK(after_selection_clone, "{6321828A-733A-4410-A660-9EF07FD4FE00}");
TAPI_SELECTION_HOOK(before_selection_copy, "{D2074DA9-D6BF-40B1-8EF1-97374F251E72}");
TAPI_SELECTION_HOOK(after_selection_copy, "{1DD47B5A-8DA0-4CF9-811E-B68D211BBE7C}");
TAPI_SELECTION_HOOK(before_selection_delete, "{41F4FDCA-DB72-4295-94A2-2BF82262C107}");
// The selection now holds other entities.
TAPI_SELECTION_HOOK(after_selection_change, "{984501D2-BF20-41DD-91A0-7DB8FF27EEEF}");
// The selected entities were changed by a host command (moved, resized, turned, mirrored).
TAPI_SELECTION_HOOK(after_selection_modified, "{315BE90E-84C1-46C4-8740-68DC649982C2}");

#undef TAPI_SELECTION_HOOK

struct INHook_after_project_open : virtual IInterface {
    static constexpr GUID iid = make_guid("{6A90CF13-1243-4A23-AD5F-F2B7DDF764BF}");
    using Parent = IInterface;
    virtual void after_project_open(INProject* project) = 0;
};

// The host starts (true) or ends (false) a live preview of a command.
struct INHook_set_preview : virtual IInterface {
    static constexpr GUID iid = make_guid("{07CEB555-B0E7-445E-93B0-E700AD1C3D3D}");
    using Parent = IInterface;
    virtual void set_preview(bool on) = 0;
};

// The caption of an entity as the host is about to show it. Bytes 0 to 47 belong to the host.
struct TCaptionRecord {
    uint8_t host_data[48] = {};
    std::string caption;
    bool changed = false;
};

struct INHook_customize_caption : virtual IInterface {
    static constexpr GUID iid = make_guid("{87317CE5-CCEE-462C-AE19-D1937BBA88D9}");
    using Parent = IInterface;
    virtual void customize_caption(INEntity* entity, TCaptionRecord& caption) = 0;
};
