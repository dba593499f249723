#include "cnc/storage/cnc_xml_element_reader.h"

#include "base/guid.h"
#include "cnc/config/tools.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/xml_values.h"

namespace {

TSerie read_serie(pugi::xml_node node) {
    TSerie serie;
    serie.active = read_bool_attribute(node, "active", false);
    serie.quantityExp = read_expression(node, "quantity");
    serie.lengthExp = read_expression(node, "length");
    serie.distanceExp = read_expression(node, "distance");
    serie.angleExp = read_expression(node, "angle");
    serie.priorQuant = read_bool(node, "prior_quant");
    return serie;
}

void read_segment_values(pugi::xml_node node, ISegmentCNC& segment) {
    segment.set_pointStartExp(read_point2d(node, "start"));
    segment.set_pointEndExp(read_point2d(node, "end"));
    segment.set_depthEndExp(read_expression(node, "depthEnd"));
}

}  // namespace

TTool read_tool(pugi::xml_node node) {
    const auto type = static_cast<TToolType>(read_int(node, "kind"));
    const int32_t index = read_int(node, "indx", -1);
    const std::string idt = read_text(node, "id");
    TTool tool = index < 0 ? tools().GetTool(idt) : tools().GetToolFromIndex(index);
    if (tool.tool_indx == -1 && index >= 0) {
        TTool stored;
        stored.tool_indx = index;
        stored.tool_idt = idt;
        tool = missing_tool(stored, type);
    }
    tool.tool_type = type;
    return tool;
}

void read_common_values(pugi::xml_node node, IEntityCNC& e, CncIdRule ids) {
    e.set_name(node.attribute("name").value());
    e.set_exportToCnc(read_bool_attribute(node, "export", true));
    e.set_resultant(read_bool_attribute(node, "resultant", false));
    e.set_expanded(read_bool_attribute(node, "expanded", false));
    std::string id = ids == CncIdRule::keep ? read_text(node, "id") : std::string();
    if (id.empty()) id = guid_to_string(new_guid());
    e.set_id(id);
    e.set_comment(read_text(node, "comment"));
    e.set_offset_exp(read_point3d(node, "offset"));
    e.set_active_exp(node.child("active").attribute("expression").value());
    e.set_is_inherited(read_bool_attribute(node, "inherited", false));
    e.set_serie(read_serie(node.child("serie")));
}

void read_leaf_values(pugi::xml_node node, ILeafCNC& leaf, bool with_tool, CncIdRule ids) {
    leaf.set_side(static_cast<TSide>(read_int(node, "side")));
    if (with_tool) {
        leaf.set_tool(read_tool(node.child("tool")));
        leaf.set_depth_expression(read_expression(node, "depth"));
        leaf.set_through(read_bool(node, "through"));
        leaf.set_glueEndX(read_bool(node, "glueEndX"));
        leaf.set_glueEndY(read_bool(node, "glueEndY"));
        leaf.set_force_inherited(read_bool(node, "force_inherited"));
    }
    leaf.set_cornerIN(static_cast<TCorner>(read_int(node, "attachment")));
    read_common_values(node, leaf, ids);
}

void read_cut_values(pugi::xml_node node, ICutParametersCNC& cut, bool setup_group) {
    cut.set_correction(static_cast<TCorrection>(read_int(node, "alignment")));
    // Stored programs may hold kinds outside the enumeration (104); they are carried unchanged.
    cut.set_typeOfCut(static_cast<TTypeOfCut>(read_int(node, "kind")));
    cut.set_thicknesExp(read_expression(node, "thickness"));
    cut.set_insertMode(static_cast<TInsertMode>(read_int(node, "mode")));
    cut.set_feedSpeedExp(read_expression(node, "feedSpeed"));
    cut.set_insertSpeedExp(read_expression(node, "insertSpeed"));
    if (setup_group) cut.set_treat_as_outline(read_bool(node, "tread_as_outline"));
}

void read_kind_values(pugi::xml_node node, const ComPtr<IEntityCNC>& entity, CncElementKind kind, CncIdRule ids) {
    switch (kind) {
        case CncElementKind::group:
            read_common_values(node, *entity, ids);
            return;
        case CncElementKind::drill: {
            const auto drill = query<IDrillCNC>(entity);
            drill->set_speed_immersion(static_cast<TSpeedImmersion>(read_int(node, "immersion")));
            drill->set_point_expression(read_point3d(node, "center"));
            drill->set_diameter_expression(read_expression(node, "diameter"));
            read_leaf_values(node, *drill, true, ids);
            if (drill->get_speed_immersion() == si0) drill->set_speed_immersion(siSF);
            return;
        }
        case CncElementKind::helper: {
            const auto helper = query<IHelperCNC>(entity);
            helper->set_point_expression(read_point3d(node, "center"));
            read_leaf_values(node, *helper, false, ids);
            return;
        }
        case CncElementKind::none:
        case CncElementKind::cnc:
            return;
        default:
            break;
    }
    // The cut kinds: outline, setup group, line, arc, Bezier curve.
    const auto cut = query<ICutParametersCNC>(entity);
    read_leaf_values(node, *cut, true, ids);
    read_cut_values(node, *cut, kind == CncElementKind::setup_group);
    if (kind == CncElementKind::outline) {
        query<IOutlineGroupCNC>(entity)->set_oneOutline(read_bool(node, "one_outline"));
        return;
    }
    if (kind == CncElementKind::setup_group) return;
    read_segment_values(node, *query<ISegmentCNC>(entity));
    if (kind == CncElementKind::arc) {
        const auto arc = query<IArcCNC>(entity);
        arc->set_pointCenterExp(read_point2d(node, "center"));
        arc->set_angleExp(read_expression(node, "angle"));
    } else if (kind == CncElementKind::bezier) {
        const auto bezier = query<IBezierCNC>(entity);
        bezier->set_P2Exp(read_point2d(node, "p2"));
        bezier->set_P3Exp(read_point2d(node, "p3"));
    }
}
