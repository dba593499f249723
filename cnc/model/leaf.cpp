/*
 * Implements the shared work behaviour: fields copied from a template, formulas evaluated on the
 * CNC calculator, the tool resolved against the table, and side and corner kept paired with their
 * mirrored working forms. set_workingCorner also flips the compensation and pushes the new corner
 * to a path's members within one update scope.
 */
#include "cnc/model/leaf.h"

#include <cmath>
#include <utility>

#include "base/tapi/interface_cast.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/corner_origin.h"
#include "cnc/model/mirror_mapping.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"

namespace {

// The opposite corner, with both axes reversed: aLB with aRT and aRB with aLT.
TCorner diagonal_of(TCorner corner) {
    switch (corner) {
        case aLB: return aRT;
        case aRT: return aLB;
        case aRB: return aLT;
        case aLT: return aRB;
    }
    return corner;
}

TCorrection swapped(TCorrection correction) {
    if (correction == corrRight) return corrLeft;
    if (correction == corrLeft) return corrRight;
    return correction;
}

}  // namespace

TLeaf::TLeaf(CCNC* owner, IEntityCNC* tmpl) : CEntity(owner, tmpl) { copy_leaf_values(tmpl); }

TLeaf::TLeaf(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner, tmpl, ix) { copy_leaf_values(tmpl); }

void TLeaf::copy_leaf_values(IEntityCNC* tmpl) {
    auto work = as_interface<ILeafCNC>(tmpl);
    _side = work->get_side();
    _workingSide = work->get_workingSide();
    _tool = work->get_tool();
    _depth_expression = work->get_depth_expression();
    _through = work->get_through();
    _glueEndX = work->get_glueEndX();
    _glueEndY = work->get_glueEndY();
    _cornerIN = work->get_cornerIN();
    _workingCorner = work->get_workingCorner();
    _force_inherited = work->get_force_inherited();
}

bool TLeaf::get_interface(const GUID& iid, void** obj) {
    return answer<ILeafCNC>(this, iid, obj) || CEntity::get_interface(iid, obj);
}

// ---- evaluation ------------------------------------------------------------------------------

double TLeaf::evaluate(const std::string& formula) {
    // After raise_error the NaN is still returned, so callers get the value either way.
    double value = CalculCNC().CalcToFloat(formula);
    if (std::isnan(value)) raise_error();
    return value;
}

// Coordinates are evaluated in order: a formula may set a variable the next one reads.
float2 TLeaf::evaluate(const TPoint2DExp& point) {
    const double x = evaluate(point.x);
    const double y = evaluate(point.y);
    return float2(x, y);
}

float3 TLeaf::evaluate(const TPoint3DExp& point) {
    const double x = evaluate(point.x);
    const double y = evaluate(point.y);
    const double z = evaluate(point.z);
    return float3(x, y, z);
}

// The z of the total offset is dropped: only x and y are added to the 2-D point.
float2 TLeaf::total_of(const float2& point) {
    float3 offset = get_total_offset();
    return float2(offset.x, offset.y) + point;
}

float3 TLeaf::origin_of(const float3& point) {
    return origin_from_corner(get_total_offset() + point, get_workingCorner());
}

float2 TLeaf::origin_of(const float2& point) { return origin_from_corner(total_of(point), get_workingCorner()); }

// Same x-then-y order as evaluate, but a NaN is passed back as it is.
float2 TLeaf::value_of(const TPoint2DExp& point) {
    auto& calc = CalculCNC();
    const double x = calc.CalcToFloat(point.x);
    const double y = calc.CalcToFloat(point.y);
    return float2(x, y);
}

double TLeaf::get_depth() { return evaluate(_depth_expression); }

// ---- tool ------------------------------------------------------------------------------------

TTool TLeaf::get_tool() {
    TTool tool;
    // Found in the table: the table's record is taken with the work's own tool type and stored
    // back, so stored_tool follows the table.
    if (auto found = table_tool(_tool.tool_indx)) {
        tool = std::move(*found);
        tool.tool_type = _tool.tool_type;
        _tool = tool;
    } else if (_tool.tool_indx != -1) {
        // Not stored: the work keeps its reference until the tool is back in the table.
        tool = missing_tool(_tool, _tool.tool_type);
        // Works whose refers_to_tool is false, such as helper points, keep the missing reference
        // without an error.
        if (refers_to_tool()) raise_error();
    } else {
        // Index -1 means no tool: an empty tool of the work's type replaces the stored record.
        tool = empty_tool(_tool.tool_type);
        _tool = tool;
    }
    assign_tool_dimension(tool.tool_dimension);
    return tool;
}

bool TLeaf::tool_missing() {
    // Same three tests as get_tool's middle branch, without touching the stored record or the
    // error flag.
    return refers_to_tool() && _tool.tool_indx != -1 && !table_tool(_tool.tool_indx);
}

bool TLeaf::find_errors() {
    // Errors of the element itself come first; the tool test runs only when there are none.
    if (CEntity::find_errors()) return true;
    if (!tool_missing()) return false;
    raise_error();
    return true;
}

// ---- side and corner -------------------------------------------------------------------------

TSide TLeaf::get_workingSide() { return side_for_mirror(get_side()); }

void TLeaf::set_side(TSide side) {
    if (side == _side) return;
    _side = side;
    _workingSide = side_for_mirror(side);
    notify_changed();
}

void TLeaf::set_workingSide(TSide side) {
    if (side == _workingSide) return;
    _workingSide = side;
    _side = side_for_mirror(side);
    notify_changed();
}

TCorner TLeaf::get_cornerIN() {
    // A member of a path is measured from the path's corner.
    if (auto path = query<ISetupGroupCNC>(static_cast<IEntityCNC*>(_parent))) return path->get_cornerIN();
    return _cornerIN;
}

TCorner TLeaf::get_workingCorner() {
    // On an unmirrored part the working corner is the stored corner, whatever _workingCorner
    // holds.
    if (!part_mirrored) return _cornerIN;
    // On Side1 and Side3 the stored working corner is used as set; other faces map _cornerIN, e.g.
    // aLB to aRB.
    switch (get_side()) {
        case Side1:
        case Side3:
            return _workingCorner;
        default:
            return corner_for_mirror(_cornerIN);
    }
}

void TLeaf::set_cornerIN(TCorner corner) {
    if (corner != _cornerIN) {
        _cornerIN = corner;
        _workingCorner = corner_for_mirror(corner);
        notify_changed();
    }
    // Written again even when the corner is unchanged, so the working corner follows the current
    // part_mirrored.
    _workingCorner = corner_for_mirror(_cornerIN);
}

void TLeaf::set_workingCorner(TCorner corner) {
    if (corner == _workingCorner) return;
    // The compensation and the members of a path change with the corner: one change.
    UpdateScope update(get_owner().get());
    IEntityCNC* self = this;
    // Measured from another corner the path runs the other way round, unless the corner is the
    // opposite one (both axes flip).
    if (auto cut = query<ICutParametersCNC>(self); cut && corner != diagonal_of(_cornerIN)) {
        TCorrection correction = cut->get_correction();
        if (swapped(correction) != correction) cut->set_correction(swapped(correction));
    }
    // Set only after the compensation test, which reads the old _cornerIN: from aLB, aRB flips
    // corrRight to corrLeft, while aRT keeps it.
    _workingCorner = corner;
    _cornerIN = corner_for_mirror(corner);
    if (supports<ISetupGroupCNC>(self)) {
        // Only a setup group pushes its stored corner to each member work; members that are no
        // ILeafCNC are skipped.
        for (int i = 0, n = get_count(); i < n; ++i)
            if (auto member = query<ILeafCNC>(get_item(i))) member->set_cornerIN(_cornerIN);
    }
    notify_changed();
}
