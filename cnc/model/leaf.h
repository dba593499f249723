#pragma once
// A work: an element machined on one face of the board with a tool. It holds the face, the tool,
// the depth, the through and glued-end flags and the reference corner, with the working side
// and corner that apply on a part mirrored in the host (part_mirrored). Drillings, helper
// points and cuts build on it.
#include <string>

#include "cnc/model/entity.h"

class TLeaf : public CEntity, public virtual ILeafCNC {
public:
    explicit TLeaf(CCNC* owner, EntityId id = new_entity_id()) : CEntity(owner, std::move(id)) {}
    // A copy of tmpl (a work); its tool is read through get_tool, its corner through get_cornerIN,
    // so a member of a path copies the path's corner.
    TLeaf(CCNC* owner, IEntityCNC* tmpl);
    TLeaf(CCNC* owner, IEntityCNC* tmpl, int ix);

    // ILeafCNC
    TSide get_side() override { return _side; }
    TSide get_workingSide() override;
    // The table's tool with the work's own type, stored again. A tool index the table does not
    // hold keeps the stored index and identifier (see missing_tool) and raises the error flag
    // where the work refers to a tool. Either way "_TOOL_DIMENSION_" then holds the tool's size.
    TTool get_tool() override;
    std::string get_depth_expression() override { return _depth_expression; }
    double get_depth() override;
    bool get_through() override { return _through; }
    bool get_glueEndX() override { return _glueEndX; }
    bool get_glueEndY() override { return _glueEndY; }
    TCorner get_cornerIN() override;
    TCorner get_workingCorner() override;
    bool get_force_inherited() override { return _force_inherited; }
    void set_depth_expression(const std::string& expression) override { assign(_depth_expression, expression); }
    void set_side(TSide side) override;
    void set_workingSide(TSide side) override;
    void set_tool(const TTool& tool) override { assign(_tool, tool); }
    void set_through(bool value) override { assign(_through, value); }
    void set_glueEndX(bool value) override { assign(_glueEndX, value); }
    void set_glueEndY(bool value) override { assign(_glueEndY, value); }
    void set_cornerIN(TCorner corner) override;
    void set_workingCorner(TCorner corner) override;
    void set_force_inherited(bool value) override { assign(_force_inherited, value); }

    // The tool record as stored, not looked up in the table.
    const TTool& stored_tool() const { return _tool; }

protected:
    // A work whose tool is missing from the table is in error as well.
    bool find_errors() override;
    bool get_interface(const GUID& iid, void** obj) override;

    // The formula's value on the CNC calculator; NaN raises the error flag.
    double evaluate(const std::string& formula);
    float2 evaluate(const TPoint2DExp& point);
    float3 evaluate(const TPoint3DExp& point);
    // The same without raising the error flag.
    static float2 value_of(const TPoint2DExp& point);
    // A point of the work plus the element's total offset, and that measured from the board's
    // left-bottom corner from the working corner.
    float2 total_of(const float2& point);
    float3 origin_of(const float3& point);
    float2 origin_of(const float2& point);

    // The work refers to a tool of the table (a helper point's tool is no reference).
    virtual bool refers_to_tool() { return true; }
    // The work's tool index is set and the table does not hold it.
    virtual bool tool_missing();

    TSide _side = Side0;
    TSide _workingSide = Side0;  // compared by set_workingSide
    TTool _tool;                 // only the index and type are the work's own
    std::string _depth_expression;
    bool _through = false;
    bool _glueEndX = false;
    bool _glueEndY = false;
    TCorner _cornerIN = aLB;
    TCorner _workingCorner = aLB;  // used on mirrored parts for the faces along Y
    bool _force_inherited = false;

private:
    void copy_leaf_values(IEntityCNC* tmpl);
};
