#pragma once
// Works: an element machined on one face of the board with a tool, and its two kinds with a
// point, the drilling and the helper point. Cuts and paths are in path_interfaces.h.
//
// Points are millimetres. get_origin_... measures from the board corner chosen by the working
// corner, get_total_... adds the element's total offset.
#include <string>

#include "base/vector_types.h"
#include "cnc/model/entity_interfaces.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"
#include "cnc/model/tool_record.h"

struct ILeafCNC : virtual IEntityCNC {
    static constexpr GUID iid = make_guid("{202CDD2A-28FE-46A7-BDF9-45FE00F006CD}");
    using Parent = IEntityCNC;
    virtual TSide get_side() = 0;
    // The face as it applies on a mirrored part.
    virtual TSide get_workingSide() = 0;
    // Refreshed from the tool table.
    virtual TTool get_tool() = 0;
    virtual std::string get_depth_expression() = 0;
    virtual double get_depth() = 0;
    virtual bool get_through() = 0;
    virtual bool get_glueEndX() = 0;
    virtual bool get_glueEndY() = 0;
    virtual TCorner get_cornerIN() = 0;
    // The corner as it applies on a mirrored part.
    virtual TCorner get_workingCorner() = 0;
    virtual bool get_force_inherited() = 0;
    virtual void set_depth_expression(const std::string& expression) = 0;
    virtual void set_side(TSide side) = 0;
    // Sets the side through the mirror mapping.
    virtual void set_workingSide(TSide side) = 0;
    virtual void set_tool(const TTool& tool) = 0;
    virtual void set_through(bool value) = 0;
    virtual void set_glueEndX(bool value) = 0;
    virtual void set_glueEndY(bool value) = 0;
    virtual void set_cornerIN(TCorner corner) = 0;
    // Sets the corner through the mirror mapping; may swap a cut's compensation.
    virtual void set_workingCorner(TCorner corner) = 0;
    virtual void set_force_inherited(bool value) = 0;
};

// A drilling. Its through flag is get_through/set_through of ILeafCNC (one value).
struct IDrillCNC : virtual ILeafCNC {
    static constexpr GUID iid = make_guid("{B7AF94E5-2DDD-4A4E-86C4-0103EB52A6DA}");
    using Parent = ILeafCNC;
    virtual TSpeedImmersion get_speed_immersion() = 0;
    virtual TPoint3DExp get_point_expression() = 0;
    virtual float3 get_point() = 0;
    virtual float3 get_origin_point() = 0;
    virtual float3 get_total_point() = 0;
    virtual std::string get_diameter_expression() = 0;
    virtual double get_diameter() = 0;
    virtual void set_speed_immersion(TSpeedImmersion value) = 0;
    virtual void set_point_expression(const TPoint3DExp& point) = 0;
    virtual void set_diameter_expression(const std::string& expression) = 0;
};

// A reference point for other works and for dimensions.
struct IHelperCNC : virtual ILeafCNC {
    static constexpr GUID iid = make_guid("{D99C95D5-B398-48E8-B41D-E80732A9874F}");
    using Parent = ILeafCNC;
    virtual TPoint3DExp get_point_expression() = 0;
    virtual float3 get_point() = 0;
    virtual float3 get_origin_point() = 0;
    virtual float3 get_total_point() = 0;
    virtual void set_point_expression(const TPoint3DExp& point) = 0;
};
