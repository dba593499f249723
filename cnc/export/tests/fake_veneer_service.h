#pragma once
// A veneer service that knows one edge assignment per side and a one-entry catalogue.
#include <map>

#include "base/interfaced_object.h"
#include "base/veneer_interfaces.h"

namespace export_test {

inline constexpr GUID oak_veneer_id = make_guid("{0A0A0A0A-0000-0000-0000-000000000001}");
inline constexpr GUID lost_veneer_id = make_guid("{0A0A0A0A-0000-0000-0000-000000000002}");

class CFakeVeneerService : public CInterfacedObject, public virtual INPlugin_bandedit {
public:
    bool get_veneer(INBlock*, TVeneerSide side, GUID& id) override {
        const auto it = edges.find(side);
        // For a side with no entry, id is set to the empty GUID and false is returned.
        id = it == edges.end() ? GUID{} : it->second;
        return it != edges.end();
    }
    void set_veneer(INBlock*, TVeneerSide side, const GUID& id) override { edges[side] = id; }
    bool get_veneer_raw(INBlock* block, TVeneerSide side, GUID& id) override { return get_veneer(block, side, id); }
    void set_veneer_raw(INBlock* block, TVeneerSide side, const GUID& id) override { set_veneer(block, side, id); }
    TVeneerOrder get_order(INBlock*) override { return {}; }
    void put_item(const TVeneer&) override {}
    bool get_item(const GUID& id, TVeneer& veneer) override {
        // Any id other than oak_veneer_id gets an empty name and false.
        veneer.name = id == oak_veneer_id ? "Oak 2mm" : "";
        return id == oak_veneer_id;
    }
    bool delete_item(const GUID&) override { return false; }
    bool set_default(const GUID&) override { return false; }

    // This is public so a test can change or clear the assignments.
    std::map<TVeneerSide, GUID> edges{{vs_left, oak_veneer_id}, {vs_right, lost_veneer_id}};

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        // Answers queries for INPlugin_bandedit and passes any other interface to the base.
        return answer<INPlugin_bandedit>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

}  // namespace export_test
