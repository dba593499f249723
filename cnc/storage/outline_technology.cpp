/*
 * Stores and restores the technology of a plate outline group and its segments. The XML form is
 * both written and read here; an older form, with records split by '|' and fields split by ';', is
 * only read. Both readers leave geometry alone and pair stored entries with the existing group and
 * segments by position, so extra entries are ignored and segments without an entry keep their
 * values. remove_outline_segments detaches outline members from a program tree.
 */
#include "cnc/storage/outline_technology.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

#include "cnc/config/tools.h"
#include "cnc/model/enum_texts.h"
#include "cnc/storage/boolean_text.h"
#include "cnc/storage/cnc_xml_element_reader.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/stored_enum.h"
#include "cnc/storage/xml_parse.h"
#include "cnc/storage/xml_values.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/ui_service.h"

namespace {

bool is_segment_element(pugi::xml_node node) {
    return std::strcmp(node.name(), "line") == 0 || std::strcmp(node.name(), "arc") == 0 ||
           std::strcmp(node.name(), "bezier") == 0;
}

// Empty pieces are kept: "a;;b" gives a, an empty piece and b, and an empty text gives one empty
// piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

// One record of the older text applied to the group (is_group) or a segment.
void apply_record(ICutParametersCNC& cut, const std::vector<std::string_view>& f, bool is_group) {
    // Fields past the end read as empty, so fields 0 to 11 are set on every call, either from
    // their text or from the fallbacks below.
    auto field = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view(); };
    auto text_or = [&](std::size_t i, std::string_view fallback) {
        return std::string(field(i).empty() ? fallback : field(i));
    };
    cut.set_expanded(boolean_text_or_false(field(0)));
    cut.set_name(std::string(field(1)));
    cut.set_comment(std::string(field(2)));
    cut.set_active_exp(std::string(field(3)));
    cut.set_exportToCnc(boolean_text_or_false(field(4)));
    cut.set_thicknesExp(text_or(5, "_TOOL_DIMENSION_"));
    cut.set_depth_expression(text_or(6, "LPZ"));
    cut.set_through(boolean_text_or_false(field(7)));
    // An empty or non-numeric code falls back to 1 for the correction and to 0 for the insert
    // mode.
    cut.set_correction(stored_enum(rt::str_to_int_def(field(8), 1), corrLeft, "alignment", "an outline record"));
    cut.set_insertMode(stored_enum(rt::str_to_int_def(field(9), 0), imLengthAndSave, "mode", "an outline record"));
    TTool tool = tools().GetTool(field(10));
    tool.tool_type = tool_type_from_code(field(11));
    cut.set_tool(tool);
    if (f.size() >= 13) cut.set_feedSpeedExp(std::string(f[12]));
    if (f.size() >= 14) cut.set_insertSpeedExp(std::string(f[13]));
    // Field 14 is the group's one-outline flag but a segment's id; a group's id moves to field 15.
    if (f.size() >= 15) {
        if (is_group)
            query<IOutlineGroupCNC>(&cut)->set_oneOutline(boolean_text_or_false(f[14]));
        else
            cut.set_id(std::string(f[14]));
    }
    if (f.size() >= 16 && is_group) cut.set_id(std::string(f[15]));
}

// The parent comes first, then its children in order, so the group takes the first record and its
// segments take the following ones.
void visit_pre_order(const ComPtr<IEntityCNC>& entity, const std::function<void(const ComPtr<IEntityCNC>&)>& visit) {
    visit(entity);
    const int count = entity->get_count();
    for (int i = 0; i < count; ++i) visit_pre_order(entity->get_item(i), visit);
}

}  // namespace

std::string outline_to_xml_text(const ComPtr<IOutlineGroupCNC>& group) {
    XmlTextWriter out;
    out.open("only_outline");
    int_element(out, "fileVersion", cnc_xml_file_version);
    open_entity_element(out, group);  // the segments stand in it, or in the root without it
    const int count = group->get_count();
    // Each segment element is closed as soon as it is opened, so the segments stand side by side
    // inside the group's element.
    for (int i = 0; i < count; ++i)
        if (open_entity_element(out, group->get_item(i))) out.close();
    return out.finish();
}

void read_outline_xml(const ComPtr<IOutlineGroupCNC>& group, const std::string& text) {
    if (text.empty()) return;
    pugi::xml_document doc;
    parse_xml(doc, text);
    const pugi::xml_node root = doc.document_element();
    // A missing fileVersion reads as -1 and is refused like any other version.
    if (read_int(root, "fileVersion", -1) != cnc_xml_file_version) {
        rt::ui().message_box({.text = outline_version_message, .icon = rt::MessageIcon::warning});
        return;
    }
    const pugi::xml_node outline = root.child("outline");
    // Without the group's element there is nothing to match the segments with.
    if (!outline) return;
    const ElementValues outline_values(outline);
    read_leaf_values(outline_values, *group, true, CncIdRule::keep);
    read_cut_values(outline_values, *group, false);
    read_common_values(outline_values, *group, CncIdRule::keep);
    group->set_oneOutline(read_bool(outline_values, "one_outline"));

    // Matched by order, whatever the kinds: the geometry is the contour's, only the technology is read.
    pugi::xml_node next = outline.first_child();
    const int count = group->get_count();
    for (int i = 0; i < count; ++i) {
        while (next && !is_segment_element(next)) next = next.next_sibling();
        if (!next) return;
        const auto segment = query<ICutParametersCNC>(group->get_item(i));
        if (segment) {
            const ElementValues segment_values(next);
            read_leaf_values(segment_values, *segment, true, CncIdRule::keep);
            read_cut_values(segment_values, *segment, false);
        }
        // This advances even when the child has no cut parameters, so later segments stay paired
        // with their own elements.
        next = next.next_sibling();
    }
}

void read_outline_text(const ComPtr<IOutlineGroupCNC>& group, const std::string& text) {
    const std::vector<std::string_view> records = split(text, '|');
    std::size_t next = 0;
    visit_pre_order(group, [&](const ComPtr<IEntityCNC>& entity) {
        // Only entities in the outline take a record, and a record is used up even by an entity
        // without cut parameters.
        if (next >= records.size() || !entity->is_in_outline()) return;
        const std::string_view record = records[next++];
        // An empty record has no fields: its entity keeps what it has.
        if (record.empty()) return;
        if (const auto cut = query<ICutParametersCNC>(entity))
            apply_record(*cut, split(record, ';'), supports<IOutlineGroupCNC>(entity));
    });
}

void remove_outline_segments(const ComPtr<IEntityCNC>& entity) {
    // The loop walks from the last child down, so detaching a child does not shift the ones still
    // to visit; an outline member is detached whole, without looking inside it.
    for (int i = entity->get_count() - 1; i >= 0; --i) {
        const ComPtr<IEntityCNC> child = entity->get_item(i);
        if (child->is_in_outline())
            child->move_to(nullptr);
        else
            remove_outline_segments(child);
    }
}
