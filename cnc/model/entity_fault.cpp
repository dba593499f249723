/*
 * Finds the first value of a CNC element whose evaluation gives NaN and reports it with its
 * formula and, when there is one, the calculator's error text. find_entity_fault runs the checks
 * in a fixed order: offset, activity and series, depth, drill or helper position, cut parameters,
 * segment points, arc or Bezier shape, and tool. The first fault found is the one returned.
 * Element kinds are told apart by asking for interfaces, so one element can go through several
 * checks. Every check uses the shared calculator from CalculCNC, which both evaluates the formulas
 * and supplies the error text.
 */
#include "cnc/model/entity_fault.h"

#include <cmath>

#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/cnc_interfaces.h"
#include "platform/runtime/float_text.h"

namespace {

using TFault = std::optional<TEntityFault>;

// The calculator's own account of the formula, evaluated once more.
std::string calculator_cause(const std::string& formula) {
    TCalcul& calc = CalculCNC();
    // The error text is read from the calculator's state after this evaluation; when it reports no
    // error, the cause stays empty.
    calc.CalcToFloat(formula);
    return calc.CalcError() ? calc.CalcErrorText() : std::string();
}

// Only NaN counts as a fault; an infinite result passes. With an empty formula the cause stays
// empty, so text() gives e.g. "depth is not given".
TFault number_fault(const std::string& value, const std::string& formula, double result) {
    if (!std::isnan(result)) return {};
    return TEntityFault{value, formula, formula.empty() ? std::string() : calculator_cause(formula)};
}

// Evaluates the formula itself, for values (activity, series fields) that are not handed back
// already evaluated.
TFault formula_fault(const std::string& value, const std::string& formula) {
    return number_fault(value, formula, CalculCNC().CalcToFloat(formula));
}

TFault point_fault(const std::string& value, const TPoint2DExp& formulas, const float2& result) {
    // x is checked before y, and the coordinate name is appended to the value, e.g. "start point
    // x".
    if (TFault f = number_fault(value + " x", formulas.x, result.x)) return f;
    return number_fault(value + " y", formulas.y, result.y);
}

TFault point_fault(const std::string& value, const TPoint3DExp& formulas, const float3& result) {
    // x and y go through the 2D check first, so a fault in x or y is reported before one in z.
    if (TFault f = point_fault(value, TPoint2DExp{formulas.x, formulas.y}, float2(result.x, result.y))) return f;
    return number_fault(value + " z", formulas.z, result.z);
}

TFault tool_fault(ILeafCNC& work) {
    const TTool tool = work.get_tool();
    // An index of -1 is the only case reported. The fault has no formula, so text() gives "tool:
    // not found in the tool table".
    if (tool.tool_indx != -1) return {};
    return TEntityFault{"tool", "", "not found in the tool table"};
}

TFault offset_fault(IEntityCNC& e) {
    const TPoint3DExp offset = e.get_offset_exp();
    TCalcul& calc = CalculCNC();
    // The offset is evaluated here from its formulas, with default 0, rather than read back from
    // the element.
    const float3 values(calc.CalcToFloatDef(offset.x, 0), calc.CalcToFloatDef(offset.y, 0),
                        calc.CalcToFloatDef(offset.z, 0));
    return point_fault("offset", offset, values);
}

TFault selection_fault(IEntityCNC& e) {
    TFault fault;
    // An empty activity formula means active and is not evaluated.
    if (!e.get_active_exp().empty()) fault = formula_fault("activity", e.get_active_exp());
    const TSerie serie = e.get_serie();
    if (!fault && serie.active) {
        // The references bind to the strings of the local serie, which outlives the loop.
        const std::pair<const char*, const std::string&> values[] = {{"series quantity", serie.quantityExp},
                                                                     {"series length", serie.lengthExp},
                                                                     {"series distance", serie.distanceExp},
                                                                     {"series angle", serie.angleExp}};
        for (const auto& [value, formula] : values)
            if ((fault = formula_fault(value, formula))) break;
        // The quantity limit is checked only after all four series formulas gave numbers.
        if (!fault && serie.quantity > max_serie_copies + 1)
            fault = TEntityFault{"series quantity", serie.quantityExp,
                                 "more than " + rt::int_to_str(max_serie_copies + 1) + " pieces"};
    }
    // Set for both an activity fault and a series fault.
    if (fault) fault->decides_selection = true;
    return fault;
}

// The group whose width and insert speed a member shares: its setup group, or its outline
// group when that has one outline.
ComPtr<ICutParametersCNC> sharing_group(IEntityCNC& e) {
    const ComPtr<IEntityCNC> parent = e.get_parent();
    // A setup-group parent always shares. An outline-group parent shares only when it holds one
    // outline; any other parent gives null.
    if (supports<ISetupGroupCNC>(parent)) return query<ICutParametersCNC>(parent);
    const auto outline = query<IOutlineGroupCNC>(parent);
    return outline && outline->get_oneOutline() ? query<ICutParametersCNC>(parent) : nullptr;
}

TFault cut_fault(ICutParametersCNC& cut) {
    if (std::isnan(cut.get_thicknes())) {
        // A missing tool is reported ahead of the width. The width formula shown is the sharing
        // group's when there is one.
        if (TFault f = tool_fault(cut)) return f;
        const ComPtr<ICutParametersCNC> group = sharing_group(cut);
        return TEntityFault{"width", group ? group->get_thicknesExp() : cut.get_thicknesExp(), ""};
    }
    if (!cut.get_feedSpeedExp().empty())
        if (TFault f = number_fault("feed speed", cut.get_feedSpeedExp(), cut.get_feedSpeed())) return f;
    const ComPtr<ICutParametersCNC> group = sharing_group(cut);
    // Only an outline group supplies the insert speed formula; a member of a setup group keeps its
    // own.
    const std::string insert =
        group && supports<IOutlineGroupCNC>(group) ? group->get_insertSpeedExp() : cut.get_insertSpeedExp();
    if (!insert.empty()) return number_fault("insert speed", insert, cut.get_insertSpeed());
    return {};
}

TFault segment_fault(ISegmentCNC& segment) {
    if (TFault f = point_fault("start point", segment.get_pointStartExp(), segment.get_pointStart())) return f;
    // Arcs skip the end-point check.
    if (!supports<IArcCNC>(&segment))
        if (TFault f = point_fault("end point", segment.get_pointEndExp(), segment.get_pointEnd())) return f;
    // Without an end-depth formula of its own, the end depth is judged by the element's depth
    // formula.
    const std::string end_depth =
        segment.get_depthEndExp().empty() ? segment.get_depth_expression() : segment.get_depthEndExp();
    return number_fault("end depth", end_depth, segment.get_depthEnd());
}

TFault shape_fault(IEntityCNC& e) {
    if (const auto arc = query<IArcCNC>(&e)) {
        if (TFault f = point_fault("centre", arc->get_pointCenterExp(), arc->get_pointCenter())) return f;
        if (TFault f = number_fault("angle", arc->get_angleExp(), arc->get_angle())) return f;
        // The radius has no formula of its own, so the fault carries only a cause.
        if (std::isnan(arc->get_radius())) return TEntityFault{"radius", "", "the start point cannot be computed"};
    }
    // Runs after the arc checks pass, so an element that answers both interfaces gets both checks.
    if (const auto curve = query<IBezierCNC>(&e)) {
        if (TFault f = point_fault("control point 2", curve->get_P2Exp(), curve->get_P2())) return f;
        return point_fault("control point 3", curve->get_P3Exp(), curve->get_P3());
    }
    return {};
}

}  // namespace

std::string TEntityFault::text() const {
    // E.g. an empty formula with a cause gives "tool: not found in the tool table". A formula with
    // a cause gives `width "a/b" gives no number (cause)`.
    if (formula.empty()) return value + (cause.empty() ? " is not given" : ": " + cause);
    return value + " \"" + formula + "\" gives no number" + (cause.empty() ? "" : " (" + cause + ")");
}

std::optional<TEntityFault> find_entity_fault(IEntityCNC& e) {
    if (TFault f = offset_fault(e)) return f;
    if (TFault f = selection_fault(e)) return f;
    const auto leaf = query<ILeafCNC>(&e);
    const auto outline = query<IOutlineGroupCNC>(&e);
    const bool setup = supports<ISetupGroupCNC>(&e);
    // Setup groups and helpers skip the depth check.
    if (leaf && !setup && !supports<IHelperCNC>(&e))
        if (TFault f = number_fault("depth", leaf->get_depth_expression(), leaf->get_depth())) return f;
    if (const auto drill = query<IDrillCNC>(&e)) {
        if (TFault f = point_fault("position", drill->get_point_expression(), drill->get_point())) return f;
        if (TFault f = number_fault("diameter", drill->get_diameter_expression(), drill->get_diameter())) return f;
    }
    if (const auto helper = query<IHelperCNC>(&e))
        if (TFault f = point_fault("position", helper->get_point_expression(), helper->get_point())) return f;
    // Outline groups that do not hold one outline skip the cut check.
    if (const auto cut = query<ICutParametersCNC>(&e); cut && !(outline && !outline->get_oneOutline()))
        if (TFault f = cut_fault(*cut)) return f;
    // Outline and setup groups also answer ISegmentCNC, but their points are not checked here.
    if (const auto segment = query<ISegmentCNC>(&e); segment && !outline && !setup)
        if (TFault f = segment_fault(*segment)) return f;
    if (TFault f = shape_fault(e)) return f;
    // The tool is checked last, so any value fault is reported ahead of a missing tool.
    if (leaf)
        if (TFault f = tool_fault(*leaf)) return f;
    return {};
}
