#include "cnc/storage/cnc_xml_writer.h"

#include <algorithm>
#include <vector>

#include "base/interfaced_object.h"
#include "cnc/model/thousandths_text.h"
#include "cnc/model/value_tests.h"
#include "cnc/storage/cnc_element_kind.h"
#include "cnc/storage/xml_values.h"

namespace {

void write_tool(pugi::xml_node parent, const TTool& tool) {
    pugi::xml_node node = parent.append_child("tool");
    if (!tool.tool_name.empty()) node.append_attribute("name").set_value(tool.tool_name.c_str());
    add_int_element(node, "indx", tool.tool_indx);
    add_text_element(node, "id", tool.tool_idt);
    add_text_element(node, "dimension", tool.tool_dimension);
    add_text_element(node, "comment", tool.tool_comment);
    add_int_element(node, "kind", tool.tool_type);
}

void write_serie(pugi::xml_node parent, const TSerie& serie) {
    pugi::xml_node node = parent.append_child("serie");
    set_bool_attribute(node, "active", serie.active, false);
    add_expression_value(node, "quantity", serie.quantityExp, serie.quantity);
    add_expression_value(node, "length", serie.lengthExp, serie.length);
    add_expression_value(node, "distance", serie.distanceExp, serie.distance);
    add_expression_value(node, "angle", serie.angleExp, serie.angle);
    add_bool_element(node, "prior_quant", serie.priorQuant);
}

void write_common_values(pugi::xml_node node, IEntityCNC& e) {
    const std::string name = e.get_name();
    if (!name.empty()) node.append_attribute("name").set_value(name.c_str());
    set_bool_attribute(node, "export", e.get_exportToCnc(), true);
    set_bool_attribute(node, "resultant", e.get_resultant(), false);
    set_bool_attribute(node, "expanded", e.get_expanded(), false);
    set_bool_attribute(node, "inherited", e.get_is_inherited(), false);

    add_text_element(node, "id", e.get_id());
    add_text_element(node, "comment", e.get_comment());
    add_point3d(node, "offset", e.get_offset_exp(), e.get_offset());
    const float3 total = e.get_total_offset();
    if (!float3_has_nan(total)) {
        pugi::xml_node absolute = node.append_child("absolute");
        add_number_element(absolute, "x", total.x);
        add_number_element(absolute, "y", total.y);
        add_number_element(absolute, "z", total.z);
    }
    pugi::xml_node active = add_bool_element(node, "active", e.get_active());
    const std::string active_exp = e.get_active_exp();
    if (!active_exp.empty()) active.append_attribute("expression").set_value(active_exp.c_str());
    write_serie(node, e.get_serie());
}

void write_leaf_values(pugi::xml_node node, ILeafCNC& leaf, CncElementKind kind) {
    add_int_element(node, "side", leaf.get_side());
    if (kind != CncElementKind::helper) {
        write_tool(node, leaf.get_tool());
        add_expression_value(node, "depth", leaf.get_depth_expression(), leaf.get_depth());
        add_bool_element(node, "through", leaf.get_through());
        add_bool_element(node, "glueEndX", leaf.get_glueEndX());
        add_bool_element(node, "glueEndY", leaf.get_glueEndY());
        if (kind == CncElementKind::drill) add_bool_element(node, "force_inherited", leaf.get_force_inherited());
    }
    add_int_element(node, "attachment", leaf.get_cornerIN());
}

void write_cut_values(pugi::xml_node node, ICutParametersCNC& cut, CncElementKind kind) {
    add_int_element(node, "alignment", cut.get_correction());
    add_int_element(node, "kind", cut.get_typeOfCut());
    add_expression_value(node, "thickness", cut.get_thicknesExp(), cut.get_thicknes());
    add_int_element(node, "mode", cut.get_insertMode());
    add_expression_value(node, "feedSpeed", cut.get_feedSpeedExp(), cut.get_feedSpeed());
    add_expression_value(node, "insertSpeed", cut.get_insertSpeedExp(), cut.get_insertSpeed());
    if (kind == CncElementKind::setup_group) add_bool_element(node, "tread_as_outline", cut.get_treat_as_outline());
}

void write_segment_values(pugi::xml_node node, ISegmentCNC& segment) {
    add_point2d(node, "start", segment.get_pointStartExp(), segment.get_pointStart());
    add_point2d(node, "end", segment.get_pointEndExp(), segment.get_pointEnd());
    const std::string depth_end = segment.get_depthEndExp();
    if (!depth_end.empty()) add_expression_value(node, "depthEnd", depth_end, segment.get_depthEnd());
}

// The values after the common ones, by kind.
void write_kind_values(pugi::xml_node node, const ComPtr<IEntityCNC>& entity, CncElementKind kind) {
    if (kind == CncElementKind::group) return;
    const auto leaf = query<ILeafCNC>(entity);
    write_leaf_values(node, *leaf, kind);
    if (kind == CncElementKind::drill) {
        const auto drill = query<IDrillCNC>(entity);
        add_int_element(node, "immersion", drill->get_speed_immersion());
        add_point3d(node, "center", drill->get_point_expression(), drill->get_point());
        add_expression_value(node, "diameter", drill->get_diameter_expression(), drill->get_diameter());
        return;
    }
    if (kind == CncElementKind::helper) {
        const auto helper = query<IHelperCNC>(entity);
        add_point3d(node, "center", helper->get_point_expression(), helper->get_point());
        return;
    }
    write_cut_values(node, *query<ICutParametersCNC>(entity), kind);
    if (kind == CncElementKind::outline) {
        add_bool_element(node, "one_outline", query<IOutlineGroupCNC>(entity)->get_oneOutline());
        return;
    }
    if (kind == CncElementKind::setup_group) return;
    write_segment_values(node, *query<ISegmentCNC>(entity));
    if (kind == CncElementKind::arc) {
        const auto arc = query<IArcCNC>(entity);
        add_point2d(node, "center", arc->get_pointCenterExp(), arc->get_pointCenter());
        add_expression_value(node, "angle", arc->get_angleExp(), arc->get_angle());
    } else if (kind == CncElementKind::bezier) {
        const auto bezier = query<IBezierCNC>(entity);
        add_point2d(node, "p2", bezier->get_P2Exp(), bezier->get_P2());
        add_point2d(node, "p3", bezier->get_P3Exp(), bezier->get_P3());
    }
}

void write_root_values(pugi::xml_node node, IProgramCNC& program) {
    add_int_element(node, "fileVersion", cnc_xml_file_version);
    add_text_element(node, "comment", program.get_comment());
    pugi::xml_node camera = node.append_child("camera");
    if (const ComPtr<ICamera> c = program.get_camera()) {
        add_int_element(camera, "view_from", c->get_view_from());
        add_text_element(camera, "scene_scale", to_thousandths_text(c->get_scene_scale()));
        add_view_values(camera, "position", c->get_position());
    }
    add_bool_element(node, "export", program.get_exportToCnc());
    add_bool_element(node, "inherited_generator_only", program.get_inherited_generator_only());
    pugi::xml_node plate = node.append_child("plate");
    if (const ComPtr<IPlateCNC> p = program.get_plate()) {
        add_number_element(plate, "width", p->get_width());
        add_number_element(plate, "height", p->get_height());
        add_number_element(plate, "thickness", p->get_thickness());
        add_bool_element(plate, "dimReverse", p->get_dimReverse());
        add_bool_element(plate, "rotateInCnc", p->get_rotateInCnc());
    }
    pugi::xml_node host = node.append_child("tarvik");
    add_text_element(host, "name", program.get_TRVK_name());
    add_text_element(host, "id", program.get_id());
}

void write_tree(pugi::xml_node parent, const ComPtr<IEntityCNC>& entity, bool leave_out) {
    if (leave_out && entity->get_resultant()) return;
    const pugi::xml_node node = write_entity_element(parent, entity);
    const int count = entity->get_count();
    for (int i = 0; i < count; ++i) write_tree(node, entity->get_item(i), leave_out);
}

bool tied_to_inherited(const ComPtr<IDimensionTieCNC>& tie) {
    const auto entity = query<IEntityCNC>(tie->get_entity());
    return entity && entity->get_is_inherited();
}

void write_tie(pugi::xml_node parent, const char* name, const ComPtr<IDimensionTieCNC>& tie, IProgramCNC& program) {
    pugi::xml_node node = parent.append_child(name);
    add_int_element(node, "contact", tie->get_contact());
    const ComPtr<IInterface> bound = tie->get_entity();
    if (!bound) {
        add_view_values(node, "value", tie->get_value());
        return;
    }
    const ComPtr<IPlateCNC> plate = program.get_plate();
    if (plate && same_object(bound.get(), plate.get()))
        add_text_element(node, "entity_id", "plate");
    else if (const auto entity = query<IEntityCNC>(bound))
        add_text_element(node, "entity_id", entity->get_id());
    else
        add_text_element(node, "entity_id", tie->get_entity_id());
}

void write_dimensions(pugi::xml_node root, IProgramCNC& program) {
    pugi::xml_node node = root.append_child("dimensions");
    const ComPtr<IDimensionsCNC> dimensions = program.get_dimensions();
    if (!dimensions) return;
    const int count = dimensions->get_count();
    for (int i = 0; i < count; ++i) {
        const ComPtr<IDimensionCNC> d = dimensions->get_item(i);
        const auto start = d->get_start();
        const auto end = d->get_koniec();
        // Ties to inherited works would dangle: those works are made anew on every read.
        if (tied_to_inherited(start) || tied_to_inherited(end)) continue;
        pugi::xml_node dim = node.append_child("dimension");
        add_view_values(dim, "offset", d->get_offset());
        add_bool_element(dim, "visible", d->get_visible());
        add_bool_element(dim, "horizontal", d->get_horizontal());
        write_tie(dim, "tie_start", start, program);
        write_tie(dim, "tie_koniec", end, program);
    }
}

}  // namespace

void start_cnc_document(pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version").set_value("1.0");
    declaration.append_attribute("encoding").set_value("UTF-8");
}

pugi::xml_node write_entity_element(pugi::xml_node parent, const ComPtr<IEntityCNC>& entity) {
    const CncElementKind kind = cnc_element_kind(entity);
    const char* name = cnc_element_name(kind);
    if (!name) return parent;
    pugi::xml_node node = parent.append_child(name);
    if (kind == CncElementKind::cnc) {
        write_root_values(node, *query<IProgramCNC>(entity));
        return node;
    }
    write_common_values(node, *entity);
    write_kind_values(node, entity, kind);
    return node;
}

void write_cnc_xml(const ComPtr<IProgramCNC>& program, pugi::xml_document& doc, const ComPtr<IEntityCNC>& entity,
                   bool leave_out) {
    start_cnc_document(doc);
    write_tree(doc, entity, leave_out);
    if (const pugi::xml_node root = doc.document_element()) write_dimensions(root, *program);
}

namespace {

// Collects the text in pieces and joins them once: growing one large string step by step costs
// more than the whole printing.
class TextCollector : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override {
        static constexpr size_t piece_size = 64 * 1024;
        if (_pieces.empty() || _pieces.back().capacity() - _pieces.back().size() < size) {
            _pieces.emplace_back();
            _pieces.back().reserve(std::max(size, piece_size));
        }
        _pieces.back().append(static_cast<const char*>(data), size);
        _size += size;
    }

    std::string text() const {
        std::string all;
        all.reserve(_size);
        for (const std::string& piece : _pieces) all += piece;
        return all;
    }

private:
    std::vector<std::string> _pieces;
    size_t _size = 0;
};

}  // namespace

std::string cnc_document_text(const pugi::xml_document& doc) {
    TextCollector collector;
    doc.save(collector, "\t", pugi::format_indent, pugi::encoding_utf8);
    return collector.text();
}
