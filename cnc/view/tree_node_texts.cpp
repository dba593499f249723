/*
 * Builds the tree line, the hint and the icon of a node from its element's kind and values.
 * node_line starts from the name, or a kind word when the name is empty. Outside an outline it
 * appends values per kind: the total offset for groups; diameter, depth and origin for drills;
 * points for helpers; thickness, depth and both ends for lines, arcs and beziers. Segments inside
 * an outline get technology text instead. Detail chooses the compact line or the labelled hint.
 * tree_node_icon picks the icon through tests where later ones override earlier ones.
 */
#include "cnc/view/tree_node_texts.h"

#include "cnc/model/console_texts.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/number_texts.h"

namespace {

// The first supported interface wins, so an element supporting several gets the earliest word.
std::string kind_word(const ComPtr<IEntityCNC>& e) {
    if (supports<IGroupCNC>(e)) return "group";
    if (supports<IDrillCNC>(e)) return "drill";
    if (supports<IHelperCNC>(e)) return "helper";
    if (supports<ILineCNC>(e)) return "line";
    if (supports<IBezierCNC>(e)) return "bezier";
    if (supports<IArcCNC>(e)) return "arc";
    return "unknown";
}

std::string tool_text(const TTool& tool) {
    return "  Tool Type = " + work_type_text(tool.tool_type) + "  Tool IDT = " + tool.tool_idt;
}

// An outline group's own technology and where its members take theirs from.
std::string outline_technology(const ComPtr<IEntityCNC>& e) {
    // The own tool is shown only when oneOutline is set. Under an outline group, a parent with
    // oneOutline gives " Technology from parent"; otherwise the element's own leaf tool is shown.
    std::string text;
    if (const auto outline = query<IOutlineGroupCNC>(e); outline && outline->get_oneOutline())
        text += tool_text(outline->get_tool());
    if (const auto parent = query<IOutlineGroupCNC>(e->get_parent()))
        text += parent->get_oneOutline() ? " Technology from parent" : tool_text(query<ILeafCNC>(e)->get_tool());
    return text;
}

enum class Detail { text, hint };

// A nil element gives an empty line. An unnamed drill's text reads "drill Ø" + diameter + "x" +
// depth; its hint gives the depth as "(DP = …)" instead.
std::string node_line(const ComPtr<IEntityCNC>& e, Detail detail) {
    if (!e) return {};
    std::string line = e->get_name();
    if (line.empty()) line = kind_word(e);
    if (!e->is_in_outline()) {
        if (supports<IGroupCNC>(e)) {
            line += label_float3(" Σ", e->get_total_offset());
        } else if (const auto drill = query<IDrillCNC>(e)) {
            // The text packs the values as diameter "x" depth, while the hint labels the depth.
            line += detail == Detail::text
                        ? " Ø" + format_number(drill->get_diameter()) + "x" + format_number(drill->get_depth())
                        : " Ø" + format_number(drill->get_diameter()) + " " + "  (DP = " +
                              format_number(drill->get_depth()) + ")";
            line += label_float3(" Σ", drill->get_origin_point());
        } else if (const auto helper = query<IHelperCNC>(e)) {
            line += label_float3(" ", helper->get_point()) + label_float3(" Σ", helper->get_origin_point());
        } else if (supports<ILineCNC>(e) || supports<IArcCNC>(e) || supports<IBezierCNC>(e)) {
            const auto segment = query<ISegmentCNC>(e);
            // Text form: thickness "x" depth; hint form: the labelled "(TH = …)" and "(DP = …)".
            line += detail == Detail::text
                        ? " " + format_number(segment->get_thicknes()) + "x" + format_number(segment->get_depth())
                        : "  (TH = " + format_number(segment->get_thicknes()) + ")" + "  (DP = " +
                              format_number(segment->get_depth()) + ")";
            line += label_float2(" Σ", segment->get_origin_pointStart()) +
                    label_float2("x", segment->get_origin_pointEnd());
        }
    } else if (supports<ISegmentCNC>(e)) {
        line += outline_technology(e);
    }
    return line;
}

}  // namespace

std::string tree_node_text(const ComPtr<IEntityCNC>& element) { return node_line(element, Detail::text); }

std::string tree_node_hint(const ComPtr<IEntityCNC>& element) { return node_line(element, Detail::hint); }

// Starts at ti_none. A drill icon is ti_drill_front plus the working side, and only for sides from
// Side0 to Side5. Since the setup group test comes last, a setup group always gets ti_path.
TTreeIcon tree_node_icon(const ComPtr<IEntityCNC>& e) {
    // Later tests win over earlier ones.
    int icon = ti_none;
    if (supports<IGroupCNC>(e)) icon = ti_group;
    if (const auto drill = query<IDrillCNC>(e)) {
        const int side = drill->get_workingSide();
        if (side >= Side0 && side <= Side5) icon = ti_drill_front + side;
    }
    if (supports<IHelperCNC>(e)) icon = ti_helper;
    // A line directly under a setup group is drawn as a path line whatever its tool; elsewhere a
    // cut tool selects the saw icon.
    if (const auto line = query<ILineCNC>(e)) {
        if (supports<ISetupGroupCNC>(e->get_parent()))
            icon = ti_path_line;
        else
            icon = line->get_tool().tool_type == ttCut ? ti_saw_cut : ti_line;
    }
    if (supports<IArcCNC>(e)) icon = ti_arc;
    if (supports<IBezierCNC>(e)) icon = ti_bezier;
    if (supports<ISetupGroupCNC>(e)) icon = ti_path;
    return static_cast<TTreeIcon>(icon);
}
