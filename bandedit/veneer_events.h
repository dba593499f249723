#pragma once
// The events that stay inside bandedit: they travel through the event registry between the
// plug-in object and the two windows. The sender asks for its connected targets that answer the
// event and calls each once.
#include "base/interface.h"

// The catalogue has changed.
struct IVeneers_items_change_event : virtual IInterface {
    static constexpr GUID iid = make_guid("{0BB3E0EF-530B-4E94-B965-1AAC3B3967D8}");
    using Parent = IInterface;
    virtual void Veneers_items_change() = 0;
};

// Show the veneer list.
struct IVeneers_items_show_event : virtual IInterface {
    static constexpr GUID iid = make_guid("{583F4B80-DA87-4BA1-B302-7044E84AE2BD}");
    using Parent = IInterface;
    virtual void Veneers_items_show() = 0;
};
