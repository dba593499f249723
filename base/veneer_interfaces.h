#pragma once
// The contract between the two plug-ins: the veneer record, the veneer service that bandedit
// offers and millplan calls, and the two events that bandedit sends to any plug-in object that
// answers them. Neither plug-in links the other; each finds the other's object in the host's
// plug-in list by asking for these GUIDs.
#include <cstdint>
#include <string>
#include <vector>

#include "base/interface.h"
#include "base/tapi/structure.h"

// The four edges of a block; the ordinals are stored in host properties.
enum TVeneerSide : uint8_t { vs_left, vs_right, vs_top, vs_bottom };

// The order in which the edges' bands are applied.
using TVeneerOrder = std::vector<TVeneerSide>;

// One catalogue veneer; lengths in metres.
struct TVeneer {
    GUID _id{};  // empty: no veneer
    std::string name;
    double thickness = 0;
    double surplus = 0;

    // A new veneer with a newly created id.
    static TVeneer init(std::string name, double thickness, double surplus);
    static TVeneer init(const GUID& id, std::string name, double thickness, double surplus);
};

// The id the legacy text "default" stands for.
inline constexpr GUID legacy_default_id = make_guid("{00000000-0000-0000-0000-000000000002}");
// The edge is veneered with a veneer that cannot be identified.
inline constexpr GUID placeholder_id = make_guid("{00000001-0001-0001-0101-010101010101}");

// The veneer service, implemented by bandedit's plug-in object.
struct INPlugin_bandedit : virtual IInterface {
    static constexpr GUID iid = make_guid("{89B0D634-C914-4EB2-96E1-6A48E9BC8481}");
    using Parent = IInterface;
    // The edge's veneer after the block's edge order, grain and mirror state are applied; true
    // when the id is not empty.
    virtual bool get_veneer(INBlock* block, TVeneerSide side, GUID& id) = 0;
    // Replaces the block's whole assignment by this one edge; an id the catalogue does not hold
    // changes nothing.
    virtual void set_veneer(INBlock* block, TVeneerSide side, const GUID& id) = 0;
    // As get_veneer, from the stored edge values without adjustment.
    virtual bool get_veneer_raw(INBlock* block, TVeneerSide side, GUID& id) = 0;
    virtual void set_veneer_raw(INBlock* block, TVeneerSide side, const GUID& id) = 0;
    virtual TVeneerOrder get_order(INBlock* block) = 0;
    // Adds the veneer or replaces the entry with the same id.
    virtual void put_item(const TVeneer& veneer) = 0;
    // False when the catalogue does not hold the id: then only veneer.name is emptied.
    virtual bool get_item(const GUID& id, TVeneer& veneer) = 0;
    // Refused for the default veneer and for an unknown id.
    virtual bool delete_item(const GUID& id) = 0;
    virtual bool set_default(const GUID& id) = 0;
};

// The veneers of this block have just been written.
struct IVeneers_set_block_event : virtual IInterface {
    static constexpr GUID iid = make_guid("{F0F820C0-2D3E-43A3-BA2A-84A36052D036}");
    using Parent = IInterface;
    virtual void Veneers_set_block(INBlock* block) = 0;
};

// The veneers of the selection have been written.
struct IVeneers_set_selection_event : virtual IInterface {
    static constexpr GUID iid = make_guid("{5FFD241D-A78B-4BB4-8E83-CDBC5AD75D88}");
    using Parent = IInterface;
    virtual void Veneers_set_selection(INSelection* selection) = 0;
};
