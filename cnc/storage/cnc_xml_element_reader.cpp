/*
 * Fills a program element's interfaces from its XML element. Every reader is a template over the
 * node type and is instantiated at the end for pugixml nodes and for plain-parse nodes.
 * read_kind_values dispatches on the kind. Cut kinds read leaf values, then cut values, then
 * segment values, then their own. Leaf reads end with the common values, where the id is settled
 * by the CncIdRule. Out-of-range enumerations go through stored_enum, which is told the value's
 * name and the element it came from.
 */
#include "cnc/storage/cnc_xml_element_reader.h"

#include "cnc/config/tools.h"
#include "cnc/model/entity.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/first_children.h"
#include "cnc/storage/stored_enum.h"
#include "cnc/storage/xml_values.h"

namespace {

template <class Node>
TSerie read_serie(Node node) {
    static constexpr NameList names({"quantity", "length", "distance", "angle", "prior_quant"});
    const auto [quantity, length, distance, angle, prior_quant] = first_children(node, names);
    TSerie serie;
    // The active flag is an attribute and defaults to false; the other values come from child
    // elements.
    serie.active = read_bool_attribute(node, "active", false);
    serie.quantityExp = expression_value(quantity);
    serie.lengthExp = expression_value(length);
    serie.distanceExp = expression_value(distance);
    serie.angleExp = expression_value(angle);
    serie.priorQuant = bool_value(prior_quant);
    return serie;
}

// An enumeration value of the element, told as of <drill> "Cup" when it is out of range.
template <class Node, class E>
E read_enum(const BasicElementValues<Node>& values, ValueNames::Name name, E last) {
    const int32_t ordinal = read_int(values, name);
    // Accepts 0 through last inclusive; with last Side5, an ordinal of -1 is passed on to
    // stored_enum instead of being cast.
    if (ordinal >= 0 && ordinal <= last) return static_cast<E>(ordinal);
    std::string where = "<" + std::string(values.node().name()) + ">";
    // An element without a name attribute is told as just "<drill>".
    if (const char* element_name = values.node().attribute("name").value(); *element_name)
        where += " \"" + std::string(element_name) + "\"";
    return stored_enum(ordinal, last, name.text(), where);
}

template <class Node>
void read_segment_values(const BasicElementValues<Node>& values, ISegmentCNC& segment) {
    segment.set_pointStartExp(read_point2d(values, "start"));
    segment.set_pointEndExp(read_point2d(values, "end"));
    segment.set_depthEndExp(read_expression(values, "depthEnd"));
}

// What every cut kind reads first: its leaf values, then its cut values.
template <class Node>
void read_cut_kind_values(const BasicElementValues<Node>& values, ICutParametersCNC& cut, bool setup_group, CncIdRule ids) {
    // with_tool is always true here, because every cut kind carries a tool and a depth.
    read_leaf_values(values, cut, true, ids);
    read_cut_values(values, cut, setup_group);
}

template <class Node>
void read_segment_kind_values(const BasicElementValues<Node>& values, ISegmentCNC& segment, CncIdRule ids) {
    read_cut_kind_values(values, segment, false, ids);
    read_segment_values(values, segment);
}

}  // namespace

template <class Node>
TTool read_tool(Node node) {
    static constexpr NameList names({"kind", "indx", "id"});
    const auto [kind, indx, id] = first_children(node, names);
    // The stored kind is checked against ttMilling as the last valid type.
    const auto type = stored_enum(int_value(kind), ttMilling, "kind", "<tool>");
    // A missing indx reads as -1, which selects the lookup by identifier.
    const int32_t index = int_value(indx, -1);
    const std::string idt = text_value(id);
    TTool tool = index < 0 ? tools().GetTool(idt) : tools().GetToolFromIndex(index);
    // Only an index lookup that finds nothing makes a missing tool from the stored index and
    // identifier; an identifier lookup keeps whatever the table returns.
    if (tool.tool_indx == -1 && index >= 0) {
        TTool stored;
        stored.tool_indx = index;
        stored.tool_idt = idt;
        tool = missing_tool(stored, type);
    }
    // The file's type replaces the table's, including for a tool found in the table.
    tool.tool_type = type;
    return tool;
}

template <class Node>
EntityId element_id(const BasicElementValues<Node>& values, CncIdRule ids) {
    // Only keep uses the stored id, and only when it is non-empty; fresh, and keep without an id,
    // get a new one.
    if (ids == CncIdRule::keep)
        if (const std::string_view id = text_view(values.child("id")); !id.empty()) return id;
    return new_entity_id();
}

template <class Node>
void read_common_values(const BasicElementValues<Node>& values, IEntityCNC& e, CncIdRule ids) {
    static constexpr NameList names({"name", "export", "resultant", "expanded", "inherited"});
    const auto [name, exported, resultant, expanded, inherited] = first_attributes(values.node(), names);
    e.set_name(name.value());
    // Export defaults to true when the attribute is absent, while resultant, expanded and
    // inherited default to false.
    e.set_exportToCnc(bool_attribute_value(exported, true));
    e.set_resultant(bool_attribute_value(resultant, false));
    e.set_expanded(bool_attribute_value(expanded, false));
    // Under given, the id the element was made with is left untouched.
    if (ids != CncIdRule::given) e.set_id(element_id(values, ids).str());
    e.set_comment(read_text(values, "comment"));
    e.set_offset_exp(read_point3d(values, "offset"));
    e.set_active_exp(first_attribute_named(values.child("active"), "expression").value());
    e.set_is_inherited(bool_attribute_value(inherited, false));
    e.set_serie(read_serie(values.child("serie")));
}

template <class Node>
void read_leaf_values(const BasicElementValues<Node>& values, ILeafCNC& leaf, bool with_tool, CncIdRule ids) {
    // Side is read first and the common values last, matching the order the header gives.
    leaf.set_side(read_enum(values, "side", Side5));
    if (with_tool) {
        leaf.set_tool(read_tool(values.child("tool")));
        leaf.set_depth_expression(read_expression(values, "depth"));
        leaf.set_through(read_bool(values, "through"));
        leaf.set_glueEndX(read_bool(values, "glueEndX"));
        leaf.set_glueEndY(read_bool(values, "glueEndY"));
        leaf.set_force_inherited(read_bool(values, "force_inherited"));
    }
    leaf.set_cornerIN(read_enum(values, "attachment", aLT));
    read_common_values(values, leaf, ids);
}

template <class Node>
void read_cut_values(const BasicElementValues<Node>& values, ICutParametersCNC& cut, bool setup_group) {
    cut.set_correction(read_enum(values, "alignment", corrLeft));
    // Stored programs may hold kinds outside the enumeration (104); they are carried unchanged.
    cut.set_typeOfCut(static_cast<TTypeOfCut>(read_int(values, "kind")));
    cut.set_thicknesExp(read_expression(values, "thickness"));
    cut.set_insertMode(read_enum(values, "mode", imLengthAndSave));
    cut.set_feedSpeedExp(read_expression(values, "feedSpeed"));
    cut.set_insertSpeedExp(read_expression(values, "insertSpeed"));
    // Read from the element named "tread_as_outline", and only for setup groups.
    if (setup_group) cut.set_treat_as_outline(read_bool(values, "tread_as_outline"));
}

template <class Node>
void read_kind_values(const BasicElementValues<Node>& values, const ComPtr<IEntityCNC>& entity, CncElementKind kind,
                      CncIdRule ids) {
    switch (kind) {
        case CncElementKind::group:
            read_common_values(values, *entity, ids);
            return;
        case CncElementKind::drill: {
            const auto drill = query<IDrillCNC>(entity);
            // Immersion is read before the leaf values, and a stored si0 is turned into siSF once
            // the reading is done.
            drill->set_speed_immersion(read_enum(values, "immersion", siFFF));
            drill->set_point_expression(read_point3d(values, "center"));
            drill->set_diameter_expression(read_expression(values, "diameter"));
            read_leaf_values(values, *drill, true, ids);
            if (drill->get_speed_immersion() == si0) drill->set_speed_immersion(siSF);
            return;
        }
        case CncElementKind::helper: {
            const auto helper = query<IHelperCNC>(entity);
            helper->set_point_expression(read_point3d(values, "center"));
            read_leaf_values(values, *helper, false, ids);
            return;
        }
        // Programs and unknown kinds read nothing here.
        case CncElementKind::none:
        case CncElementKind::cnc:
            return;
        default:
            break;
    }
    // The cut kinds: outline, setup group, line, arc, Bezier curve, each asked once for its own
    // interface, which serves for the ones it derives from.
    switch (kind) {
        case CncElementKind::outline: {
            const auto outline = query<IOutlineGroupCNC>(entity);
            // The outline passes setup_group false, so it gets no treat_as_outline value; its
            // one_outline flag comes after the cut values.
            read_cut_kind_values(values, *outline, false, ids);
            outline->set_oneOutline(read_bool(values, "one_outline"));
            return;
        }
        case CncElementKind::setup_group:
            read_cut_kind_values(values, *query<ISetupGroupCNC>(entity), true, ids);
            return;
        case CncElementKind::arc: {
            const auto arc = query<IArcCNC>(entity);
            read_segment_kind_values(values, *arc, ids);
            arc->set_pointCenterExp(read_point2d(values, "center"));
            arc->set_angleExp(read_expression(values, "angle"));
            return;
        }
        case CncElementKind::bezier: {
            const auto bezier = query<IBezierCNC>(entity);
            read_segment_kind_values(values, *bezier, ids);
            bezier->set_P2Exp(read_point2d(values, "p2"));
            bezier->set_P3Exp(read_point2d(values, "p3"));
            return;
        }
        // Only a line reaches this branch, because every other kind has already returned.
        default:  // a line
            read_segment_kind_values(values, *query<ISegmentCNC>(entity), ids);
    }
}

// The readers for both kinds of nodes.
#define MP_ELEMENT_READERS(Node)                                                                             \
    template EntityId element_id(const BasicElementValues<Node>&, CncIdRule);                                \
    template void read_common_values(const BasicElementValues<Node>&, IEntityCNC&, CncIdRule);               \
    template void read_leaf_values(const BasicElementValues<Node>&, ILeafCNC&, bool, CncIdRule);             \
    template void read_cut_values(const BasicElementValues<Node>&, ICutParametersCNC&, bool);                \
    template void read_kind_values(const BasicElementValues<Node>&, const ComPtr<IEntityCNC>&, CncElementKind, \
                                   CncIdRule);                                                                \
    template TTool read_tool(Node);
// The templates are defined only in this file, so other files link against these two
// instantiations.
MP_ELEMENT_READERS(pugi::xml_node)
MP_ELEMENT_READERS(PlainXmlNode)
#undef MP_ELEMENT_READERS
