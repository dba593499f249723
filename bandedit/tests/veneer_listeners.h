#pragma once
// Stand-ins for what listens to bandedit: another plug-in that answers the two veneer events,
// and a window that answers the catalogue-change event. Each writes what it heard.
#include <string>
#include <vector>

#include "bandedit/veneer_events.h"
#include "base/interfaced_object.h"
#include "base/veneer_interfaces.h"
#include "platform/runtime/float_text.h"

class CVeneerEventsPlugin : public CInterfacedObject,
                            public virtual IVeneers_set_block_event,
                            public virtual IVeneers_set_selection_event {
public:
    void Veneers_set_block(INBlock* block) override { heard.push_back("block " + block->GetName()); }
    void Veneers_set_selection(INSelection* selection) override {
        heard.push_back("selection " + rt::int_to_str(selection->GetCount()));
    }
    std::vector<std::string> heard;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IVeneers_set_block_event, IVeneers_set_selection_event>(this, iid, obj) ||
               CInterfacedObject::get_interface(iid, obj);
    }
};

class CItemsChangeListener : public CInterfacedObject, public virtual IVeneers_items_change_event {
public:
    void Veneers_items_change() override { ++changes; }
    int changes = 0;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IVeneers_items_change_event>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};
