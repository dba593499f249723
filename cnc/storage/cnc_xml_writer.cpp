/*
 * Writes a program, or one element with its subtree, as XML text through XmlTextWriter.
 * write_cnc_xml brackets the work with the reuse object's begin and end and calls write_tree_open.
 * write_tree_open walks the tree depth-first, opening each element through WrittenElements when
 * one is given, or through open_entity_element otherwise. open_entity_element writes either the
 * root values for "cnc", or the common values followed by the values of the element's kind. The
 * top element is not closed there, so dimensions and an optional fileVersion land inside it.
 */
#include "cnc/storage/cnc_xml_writer.h"

#include "base/interfaced_object.h"
#include "cnc/model/thousandths_text.h"
#include "cnc/model/value_tests.h"
#include "cnc/storage/cnc_element_kind.h"
#include "cnc/storage/xml_values.h"

namespace {

void write_tool(XmlTextWriter& out, const TTool& tool) {
    out.open("tool");
    // The name attribute appears only when non-empty; every other tool value is written even when
    // empty.
    if (!tool.tool_name.empty()) out.attribute("name", tool.tool_name);
    int_element(out, "indx", tool.tool_indx);
    out.text_element("id", tool.tool_idt);
    out.text_element("dimension", tool.tool_dimension);
    out.text_element("comment", tool.tool_comment);
    int_element(out, "kind", tool.tool_type);
    out.close();
}

void write_serie(XmlTextWriter& out, const TSerie& serie) {
    out.open("serie");
    // Each expression_element pairs an expression's text with its computed value, so both reach
    // the XML.
    bool_attribute(out, "active", serie.active, false);
    expression_element(out, "quantity", serie.quantityExp, serie.quantity);
    expression_element(out, "length", serie.lengthExp, serie.length);
    expression_element(out, "distance", serie.distanceExp, serie.distance);
    expression_element(out, "angle", serie.angleExp, serie.angle);
    bool_element(out, "prior_quant", serie.priorQuant);
    out.close();
}

void write_common_values(XmlTextWriter& out, IEntityCNC& e) {
    const std::string name = e.get_name();
    if (!name.empty()) out.attribute("name", name);
    bool_attribute(out, "export", e.get_exportToCnc(), true);
    bool_attribute(out, "resultant", e.get_resultant(), false);
    bool_attribute(out, "expanded", e.get_expanded(), false);
    bool_attribute(out, "inherited", e.get_is_inherited(), false);

    out.text_element("id", e.get_id());
    out.text_element("comment", e.get_comment());
    point3d_element(out, "offset", e.get_offset_exp(), e.get_offset());
    const float3 total = e.get_total_offset();
    // The absolute position is written only when no component of the total offset is NaN.
    if (!float3_has_nan(total)) {
        out.open("absolute");
        number_element(out, "x", total.x);
        number_element(out, "y", total.y);
        number_element(out, "z", total.z);
        out.close();
    }
    // Unlike the other flags, active is always written as its own element with the text true or
    // false, carrying the expression attribute only when one is set.
    const bool active = e.get_active();
    const std::string active_exp = e.get_active_exp();
    out.open("active");
    if (!active_exp.empty()) out.attribute("expression", active_exp);
    out.text(active ? "true" : "false");
    out.close();
    write_serie(out, e.get_serie());
}

void write_leaf_values(XmlTextWriter& out, ILeafCNC& leaf, CncElementKind kind) {
    int_element(out, "side", leaf.get_side());
    // A helper gets only side and attachment, with no tool, depth or glue flags; only a drill adds
    // force_inherited.
    if (kind != CncElementKind::helper) {
        write_tool(out, leaf.get_tool());
        expression_element(out, "depth", leaf.get_depth_expression(), leaf.get_depth());
        bool_element(out, "through", leaf.get_through());
        bool_element(out, "glueEndX", leaf.get_glueEndX());
        bool_element(out, "glueEndY", leaf.get_glueEndY());
        if (kind == CncElementKind::drill) bool_element(out, "force_inherited", leaf.get_force_inherited());
    }
    int_element(out, "attachment", leaf.get_cornerIN());
}

void write_cut_values(XmlTextWriter& out, ICutParametersCNC& cut, CncElementKind kind) {
    int_element(out, "alignment", cut.get_correction());
    int_element(out, "kind", cut.get_typeOfCut());
    expression_element(out, "thickness", cut.get_thicknesExp(), cut.get_thicknes());
    int_element(out, "mode", cut.get_insertMode());
    expression_element(out, "feedSpeed", cut.get_feedSpeedExp(), cut.get_feedSpeed());
    expression_element(out, "insertSpeed", cut.get_insertSpeedExp(), cut.get_insertSpeed());
    // Only a setup group writes this flag.
    if (kind == CncElementKind::setup_group) bool_element(out, "tread_as_outline", cut.get_treat_as_outline());
}

void write_segment_values(XmlTextWriter& out, ISegmentCNC& segment) {
    point2d_element(out, "start", segment.get_pointStartExp(), segment.get_pointStart());
    point2d_element(out, "end", segment.get_pointEndExp(), segment.get_pointEnd());
    const std::string depth_end = segment.get_depthEndExp();
    // The depth end is written only when it has an expression; a plain value alone is not stored.
    if (!depth_end.empty()) expression_element(out, "depthEnd", depth_end, segment.get_depthEnd());
}

// The values after the common ones, by kind.
void write_kind_values(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, CncElementKind kind) {
    // The kind picks the interfaces queried and dereferenced, so it must match the entity. A group
    // writes nothing here. Drill and helper stop after their leaf values. Outline, setup group,
    // line, arc and bezier get the cut values. An outline adds one_outline, a setup group stops,
    // and line, arc and bezier add segment values, with extra points for arc and bezier.
    if (kind == CncElementKind::group) return;
    const auto leaf = query<ILeafCNC>(entity);
    write_leaf_values(out, *leaf, kind);
    if (kind == CncElementKind::drill) {
        const auto drill = query<IDrillCNC>(entity);
        int_element(out, "immersion", drill->get_speed_immersion());
        point3d_element(out, "center", drill->get_point_expression(), drill->get_point());
        expression_element(out, "diameter", drill->get_diameter_expression(), drill->get_diameter());
        return;
    }
    if (kind == CncElementKind::helper) {
        const auto helper = query<IHelperCNC>(entity);
        point3d_element(out, "center", helper->get_point_expression(), helper->get_point());
        return;
    }
    write_cut_values(out, *query<ICutParametersCNC>(entity), kind);
    if (kind == CncElementKind::outline) {
        bool_element(out, "one_outline", query<IOutlineGroupCNC>(entity)->get_oneOutline());
        return;
    }
    if (kind == CncElementKind::setup_group) return;
    write_segment_values(out, *query<ISegmentCNC>(entity));
    if (kind == CncElementKind::arc) {
        const auto arc = query<IArcCNC>(entity);
        point2d_element(out, "center", arc->get_pointCenterExp(), arc->get_pointCenter());
        expression_element(out, "angle", arc->get_angleExp(), arc->get_angle());
    } else if (kind == CncElementKind::bezier) {
        const auto bezier = query<IBezierCNC>(entity);
        point2d_element(out, "p2", bezier->get_P2Exp(), bezier->get_P2());
        point2d_element(out, "p3", bezier->get_P3Exp(), bezier->get_P3());
    }
}

void write_root_values(XmlTextWriter& out, IProgramCNC& program) {
    // The version written is always the current constant, not the program's stored version.
    int_element(out, "fileVersion", cnc_xml_file_version);
    out.text_element("comment", program.get_comment());
    // Camera and plate elements are opened even without an object behind them, leaving them empty.
    out.open("camera");
    if (const ComPtr<ICamera> c = program.get_camera()) {
        int_element(out, "view_from", c->get_view_from());
        out.text_element("scene_scale", to_thousandths_text(c->get_scene_scale()));
        view_values_element(out, "position", c->get_position());
    }
    out.close();
    bool_element(out, "export", program.get_exportToCnc());
    bool_element(out, "inherited_generator_only", program.get_inherited_generator_only());
    out.open("plate");
    if (const ComPtr<IPlateCNC> p = program.get_plate()) {
        number_element(out, "width", p->get_width());
        number_element(out, "height", p->get_height());
        number_element(out, "thickness", p->get_thickness());
        bool_element(out, "dimReverse", p->get_dimReverse());
        bool_element(out, "rotateInCnc", p->get_rotateInCnc());
    }
    out.close();
    out.open("tarvik");
    out.text_element("name", program.get_TRVK_name());
    out.text_element("id", program.get_id());
    out.close();
}

// The entity's element and its subtree's, but not the element's end: the caller may add to it.
// False when the entity has no element of its own (its children stand in the open element).
bool write_tree_open(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity, bool leave_out, WrittenElements* reuse) {
    // With reuse, the reuse object decides whether an element was opened; when it reports the
    // whole subtree as already written, the children are not walked again.
    const bool opened = reuse ? reuse->open(out, entity) : open_entity_element(out, entity);
    if (reuse && reuse->opened_whole()) {
        reuse->leave(out);
        return true;
    }
    const int count = entity->get_count();
    for (int i = 0; i < count; ++i) {
        const ComPtr<IEntityCNC> child = entity->get_item(i);
        // With leave_out, a resultant child is skipped together with its whole subtree.
        if (leave_out && child->get_resultant()) continue;
        // A child without its own element wrote its children straight into the current open
        // element, so there is nothing to close.
        if (write_tree_open(out, child, leave_out, reuse)) out.close();
    }
    // Each successful reuse open is paired with a leave after the element's children.
    if (reuse && opened) reuse->leave(out);
    return opened;
}

bool tied_to_inherited(const ComPtr<IDimensionTieCNC>& tie) {
    // A tie bound to something other than an entity, such as the plate, counts as not inherited.
    const auto entity = query<IEntityCNC>(tie->get_entity());
    return entity && entity->get_is_inherited();
}

void write_tie(XmlTextWriter& out, const char* name, const ComPtr<IDimensionTieCNC>& tie, IProgramCNC& program) {
    out.open(name);
    int_element(out, "contact", tie->get_contact());
    const ComPtr<IInterface> bound = tie->get_entity();
    const ComPtr<IPlateCNC> plate = bound ? program.get_plate() : nullptr;
    // The order is: an unbound tie stores its point; the plate is stored as "plate", which the
    // reader turns back into the plate; an entity is stored by its current id; anything else falls
    // back to the id the tie kept.
    if (!bound)
        view_values_element(out, "value", tie->get_value());
    else if (plate && same_object(bound.get(), plate.get()))
        out.text_element("entity_id", "plate");
    else if (const auto entity = query<IEntityCNC>(bound))
        out.text_element("entity_id", entity->get_id());
    else
        out.text_element("entity_id", tie->get_entity_id());
    out.close();
}

void write_dimensions(XmlTextWriter& out, IProgramCNC& program) {
    out.open("dimensions");
    if (const ComPtr<IDimensionsCNC> dimensions = program.get_dimensions()) {
        const int count = dimensions->get_count();
        for (int i = 0; i < count; ++i) {
            const ComPtr<IDimensionCNC> d = dimensions->get_item(i);
            const auto start = d->get_start();
            const auto end = d->get_koniec();
            // Ties to inherited works would dangle: those works are made anew on every read.
            if (tied_to_inherited(start) || tied_to_inherited(end)) continue;
            out.open("dimension");
            view_values_element(out, "offset", d->get_offset());
            bool_element(out, "visible", d->get_visible());
            bool_element(out, "horizontal", d->get_horizontal());
            write_tie(out, "tie_start", start, program);
            write_tie(out, "tie_koniec", end, program);
            out.close();
        }
    }
    out.close();
}

}  // namespace

// Returns false, writing nothing, for a kind without an element name; the program root gets only
// its root values, not the common ones.
bool open_entity_element(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity) {
    const CncElementKind kind = cnc_element_kind(entity);
    const char* name = cnc_element_name(kind);
    if (!name) return false;
    out.open(name);
    if (kind == CncElementKind::cnc) {
        write_root_values(out, *query<IProgramCNC>(entity));
        return true;
    }
    write_common_values(out, *entity);
    write_kind_values(out, entity, kind);
    return true;
}

void write_cnc_xml(XmlTextWriter& out, const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& entity,
                   bool leave_out, bool file_version, WrittenElements* reuse) {
    if (reuse) reuse->begin();
    // A resultant top entity under leave_out writes nothing, but begin and end on the reuse object
    // still stay paired.
    if (!(leave_out && entity->get_resultant()) && write_tree_open(out, entity, leave_out, reuse)) {
        write_dimensions(out, *program);
        // fileVersion follows the dimensions, as the last child of the top element.
        if (file_version) int_element(out, "fileVersion", cnc_xml_file_version);
    }
    if (reuse) reuse->end();
}

std::string cnc_xml_text(const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& entity, bool leave_out,
                         bool file_version) {
    // Written without reuse, so every element is built anew.
    XmlTextWriter out;
    write_cnc_xml(out, program, entity, leave_out, file_version);
    return out.finish();
}
