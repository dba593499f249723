#pragma once
// Services that the host application may offer beside its type-library interfaces; the binding
// to the host (hook_application.h) asks for them.
#include "base/event_registry.h"
#include "base/format_settings.h"
#include "base/interface.h"

struct IHostServices : virtual IInterface {
    static constexpr GUID iid = make_guid("{518DB834-9E4C-4240-A5D8-1A251FF62DDF}");
    using Parent = IInterface;
    // Nil when the host keeps no shared event table.
    virtual ComPtr<IEventHub> GetEventService() = 0;
    virtual ComPtr<IInterface> GetWindowSyncService() = 0;
};

struct IHostFormats : virtual IInterface {
    static constexpr GUID iid = make_guid("{72E5C194-E983-4FCE-8A0B-357F718F8D5B}");
    using Parent = IInterface;
    // The host's current length format (values in metres).
    virtual ComPtr<IFormatSettings> GetFormatSettings() = 0;
};
