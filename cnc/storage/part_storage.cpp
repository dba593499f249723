/*
 * Moves a part's CNC program between the part's property list and the program model. Reading
 * resets the program and parses the newest stored text. It then sizes the plate from the part,
 * rebuilds the outline from the contour and reapplies its stored technology. When the
 * configuration asks, it also recomputes inherited drillings and stores the program again at once.
 * Writing builds every text first, then sets them and empties the older keys. read_cnc_from_part
 * also sets the shared current_part and current_program.
 */
#include "cnc/storage/part_storage.h"

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "base/update_lock.h"
#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/letter_folding.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/program_tree.h"
#include "cnc/model/refresh_pass.h"
#include "cnc/storage/boolean_text.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/inherited_drills.h"
#include "cnc/storage/old_cnc_text.h"
#include "cnc/storage/outline_technology.h"
#include "cnc/storage/plate_outline.h"
#include "platform/runtime/float_text.h"

namespace {

// VER_0001 is read only when VER_0003 is empty, and every write empties it.
constexpr const char* key_program = "CNC.VER_0003";
constexpr const char* key_older_program = "CNC.VER_0001";
constexpr const char* key_outline_text = "CNC.outline.segment";
constexpr const char* key_outline_xml = "CNC.outline.segment_xml";
constexpr const char* key_inherited_generator_only = "CNC.inherited_generator_only";

class PartProperties {
public:
    explicit PartProperties(const ComPtr<IPartEntity>& part) : _list(ole_get(part, &IEntity::GetProperties)) {}
    std::string get(const char* key) const { return ole_get(_list, &IPropertyList::GetValue, std::string(key)); }
    void set(const char* key, const std::string& value) const {
        ole_call(_list, &IPropertyList::SetValue, std::string(key), value);
    }

private:
    ComPtr<IPropertyList> _list;
};

// Only direct children are searched; the result is an empty pointer when none of them is an
// outline group.
ComPtr<IOutlineGroupCNC> first_outline_group(const ComPtr<IProgramCNC>& program) {
    const int count = program->get_count();
    for (int i = 0; i < count; ++i)
        if (const auto group = query<IOutlineGroupCNC>(program->get_item(i))) return group;
    return {};
}

// An element whose formulas failed while the read evaluated them. The process-wide error log
// would also tell failures of earlier reads, and of statements that are no program's.
bool tree_has_error(const ComPtr<IEntityCNC>& entity) {
    if (entity->get_has_error()) return true;
    const int count = entity->get_count();
    for (int i = 0; i < count; ++i)
        if (tree_has_error(entity->get_item(i))) return true;
    return false;
}

void add_inherited_drills(const ComPtr<IProgramCNC>& program, const TArrayMeshDrill& records) {
    // The group is made even when every record has error_side set, and it then stays empty.
    const ComPtr<IGroupCNC> group = program->new_group();
    group->set_is_inherited(true);
    group->move_to(program);
    group->set_name(inherited_group_name);
    for (const TRecMeshDrill& r : records) {
        if (r.error_side) continue;
        const ComPtr<IDrillCNC> drill = program->new_drill();
        drill->set_is_inherited(true);
        drill->move_to(group);
        drill->set_name(r.name);
        drill->set_comment(r.comment);
        drill->set_tool(r.tool);
        // Diameter and depth become fixed number texts: a depth of 18.5 mm is stored as the
        // expression for 18.5, no longer as a formula.
        drill->set_diameter_expression(rt::float_to_str(r.diameter));
        drill->set_depth_expression(rt::float_to_str(r.depth));
        drill->set_through(r.throught);
        drill->set_speed_immersion(r.speed_imm);
        drill->set_point_expression(r.positionExp);
        drill->set_side(r.on_side);
        drill->set_cornerIN(r.corner);
        drill->set_force_inherited(r.force_inherited);
    }
}

ComPtr<IEntityCNC> read_part(const ComPtr<IProgramCNC>& program, const ComPtr<IPartEntity>& part,
                             const ComPtr<INProject>& nproject) {
    UpdateScope update(program.get());
    program->clear_has_error();
    const auto native = as_interface<INEntity>(part);
    const PartProperties properties(part);
    part_mirrored = native->GetMirrored();
    program->reset();

    std::string stored = properties.get(key_program);
    // When the newest key is empty, the older key's text is parsed as it is, without the decipher
    // check.
    ComPtr<IEntityCNC> result = stored.empty() ? cnc_from_xml_text(program, properties.get(key_older_program))
                                               : cnc_from_xml_text(program, decode_old_cnc_text(std::move(stored)));
    remove_inherited_last(program);

    const ComPtr<IPlateCNC> plate = program->get_plate();
    plate->set_trvkPart(part);
    if (const auto block = query<INBlock>(native)) {
        plate->set_dimReverse(block->GetDimReverse());
        if (const auto export_flag = query<INCncExport>(block)) program->set_exportToCnc(export_flag->GetExportFlag());
        plate->set_show_part_works(boolean_text_or_false(properties.get("CNC.show_part_works")));
        plate->set_show_part_axis(boolean_text_or_false(properties.get("CNC.show_part_axis")));
    }
    const double width = ole_get(part, &IEntity::GetWidth);
    const double height = ole_get(part, &IEntity::GetHeight);
    const double depth = ole_get(part, &IEntity::GetDepth);
    // With dimReverse, width and height swap: a part 0.6 m wide and 0.4 m high gets a plate of 400
    // by 600 mm in x and y.
    const float3 size = plate->get_dimReverse() ? float3(height, width, depth) : float3(width, height, depth);
    plate->set_dimensions(size * 1000.0);
    update_plate_size(plate);

    refresh_programs(program);

    // The old outline members are detached before the outline is rebuilt; without a contour list,
    // the builder gets nullptr.
    remove_outline_segments(program);
    const auto contour_part = query<INPart>(native);
    if (const auto outline = make_plate_outline(contour_part ? contour_part->GetContourList() : nullptr, program)) {
        const std::string outline_text = properties.get(key_outline_text);
        // The older outline text wins over the XML when both are present.
        if (!outline_text.empty())
            read_outline_text(outline, outline_text);
        else
            read_outline_xml(outline, properties.get(key_outline_xml));
    }
    // Ties to outline segments named the outline that was just replaced.
    rebind_dimensions(program->get_dimensions(), program);

    const std::string name = ole_get(part, &IEntity::GetName);
    const std::string uid = ole_get(ole_get(part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    program->set_name(safe_file_name(name) + " " + uid);

    if (GetConfig()->get_aktualizuj_dziedziczenia()) {
        if (const auto block = query<INBlock>(native)) InheritDrills(block, program);
        // Records are taken even when the part is no block, so any computation kept for it is
        // still forgotten.
        const TArrayMeshDrill records = take_inherited_drills(native);
        if (!records.empty()) {
            add_inherited_drills(program, records);
            // This is stored straight into the newest key, so the inherited drillings are kept
            // without waiting for a write; nothing is stored when there are none.
            properties.set(key_program, cnc_to_xml_text(program));
        }
    }

    program->set_id(uid);
    program->set_TRVK_name(name);
    program->set_TRVK_nproject(nproject);
    // Errors are judged from this tree only, after every evaluation above has run.
    if (tree_has_error(program)) program->set_has_error(true);
    // This is set only after a finished read; the catch below clears it.
    current_program = program;
    return result;
}

}  // namespace

ComPtr<IEntityCNC> read_cnc_from_part(const ComPtr<IProgramCNC>& program, const ComPtr<IPartEntity>& part,
                                      const ComPtr<INProject>& nproject) {
    // This is set before reading and stays set even when the read throws.
    current_part = part;
    try {
        return read_part(program, part, nproject);
    } catch (...) {
        // Half a program written back would replace the part's whole stored program.
        current_program = nullptr;
        // The reset runs under its own update scope, because the scope in read_part ended while
        // the exception unwound.
        UpdateScope update(program.get());
        program->reset();
        program->clear_dimensions();
        throw;
    }
}

void write_cnc_to_part(const ComPtr<IProgramCNC>& program, const ComPtr<IPartEntity>& part) {
    const PartProperties properties(part);
    const std::string text = encode_cnc_text(cnc_to_xml_text(program));
    const ComPtr<IOutlineGroupCNC> outline = first_outline_group(program);
    const std::string outline_xml = outline ? outline_to_xml_text(outline) : std::string();
    const std::string generator_only = bool_code_or_empty(program->get_inherited_generator_only());

    // Every text is built before the first property is set, so a throw while building leaves the
    // part's properties untouched.
    properties.set(key_program, text);
    if (outline) properties.set(key_outline_xml, outline_xml);
    properties.set(key_inherited_generator_only, generator_only);
    // Emptying the older keys makes the next read take the newest program and, when an outline is
    // present, the outline XML.
    properties.set(key_older_program, "");
    if (outline) properties.set(key_outline_text, "");
}
