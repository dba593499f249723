/*
 * Keeps one lazily made TPreprocessor and fills its two macro tables: the project table from the
 * host project and the export time stamp, and the program table from a CNC program, its plate, the
 * plate's host part (through PartValues) and plate_size. Every key is upper-cased by add_macro as
 * it is added, and aplly replaces the keys it finds in a text, project pairs before program pairs.
 * hold_macross_cnc lets the next init_macross_cnc for the same program object and side keep the
 * table instead of rebuilding it.
 */
#include "cnc/export/preprocessor.h"

#include <memory>

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/export/tag_names.h"
#include "cnc/export/tag_values.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/host_entity_queries.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/text_case.h"

namespace {

// One slot for the whole module: release_preprocessor empties it, and the next
// PreprocessorInstance makes a fresh, empty preprocessor in it.
std::unique_ptr<TPreprocessor>& instance() {
    static std::unique_ptr<TPreprocessor> preprocessor;
    return preprocessor;
}

// The part's sizes come in metres and are written in millimetres: 0.6 goes to format_number as
// 600.
std::string millimetres(double metres) { return format_number(metres * 1000); }

// The pairs taken from the host part, in their table order around the program's own.
struct PartValues {
    std::string name, texture, width, height, thicknes, uid, uid_6, uid_8, top_parent_name;
    std::string veneer_width, veneer_length, numbering, numbering_00, numbering_000;
    std::string veneer_left, veneer_right, veneer_top, veneer_bottom, material_rotation;

    // A null part leaves every value empty. The two uid prefixes and the two padded numberings are
    // derived from the one uid and numbering read here.
    static PartValues of(const ComPtr<IPartEntity>& part) {
        PartValues v;
        if (!part) return v;
        const auto placement = ole_get(part, &IPartEntity::GetMaterialPlacement);
        const auto identity = ole_get(part, &IEntity::GetIdentity);
        const std::string uid = ole_get(identity, &IEntityIdentity::GetUid);
        const ComPtr<INEntity> native = as_interface<INEntity>(part);
        v.name = ole_get(part, &IEntity::GetName);
        // Without a material the texture stays empty.
        if (const auto material = ole_get(placement, &IMaterialPlacement::GetMaterial))
            v.texture = file_title(ole_get(material, &IMaterial::GetName));
        v.width = millimetres(ole_get(part, &IEntity::GetWidth));
        v.height = millimetres(ole_get(part, &IEntity::GetHeight));
        v.thicknes = millimetres(ole_get(part, &IPartEntity::GetThickness));
        v.uid = uid_without_braces(uid);
        v.uid_6 = uid_prefix(uid, 6);
        v.uid_8 = uid_prefix(uid, 8);
        v.top_parent_name = ::top_parent_name(part);
        v.veneer_width = rt::int_to_str(ole_get(part, &IPartEntity::GetVeneerWidthCount));
        v.veneer_length = rt::int_to_str(ole_get(part, &IPartEntity::GetVeneerLengthCount));
        v.numbering = top_parent_numbering(part);
        v.numbering_00 = padded_numbering(v.numbering, 2);
        v.numbering_000 = padded_numbering(v.numbering, 3);
        v.veneer_left = GetValueFromTag_trvkEntity(tag::part_veneer_left, native.get());
        v.veneer_right = GetValueFromTag_trvkEntity(tag::part_veneer_right, native.get());
        v.veneer_top = GetValueFromTag_trvkEntity(tag::part_veneer_top, native.get());
        v.veneer_bottom = GetValueFromTag_trvkEntity(tag::part_veneer_bottom, native.get());
        v.material_rotation = format_number(ole_get(placement, &IMaterialPlacement::GetRotation));
        return v;
    }
};

}  // namespace

TPreprocessor& PreprocessorInstance() {
    if (!instance()) instance() = std::make_unique<TPreprocessor>();
    return *instance();
}

void release_preprocessor() { instance().reset(); }

void TPreprocessor::add_macro(TDictionaryArr& table, std::string_view key, std::string value) {
    table.push_back({rt::upper_case(key), std::move(value)});
}

void TPreprocessor::init_macross_proj(IProject* project) {
    // Rebuilt from scratch on each call, so a second project leaves nothing of the first behind.
    // The export date and time both come from the one export_time_stamp, so they agree.
    _dict_proj.clear();
    add_macro(_dict_proj, tag::project_file_name, file_title(ole_get(project, &IProject::GetFileName)));
    add_macro(_dict_proj, tag::project_tag, ole_get(project, &IProject::GetTag));
    add_macro(_dict_proj, tag::project_data, tag_date_text(ole_get(project, &IProject::GetDate)));
    add_macro(_dict_proj, tag::project_customer, ole_get(project, &IProject::GetCustomer));
    add_macro(_dict_proj, tag::project_designer, ole_get(project, &IProject::GetDesigner));
    add_macro(_dict_proj, tag::project_comment, ole_get(project, &IProject::GetComment));
    add_macro(_dict_proj, tag::tab, "\t");
    add_macro(_dict_proj, tag::program_export_data, tag_date_text(export_time_stamp));
    add_macro(_dict_proj, tag::program_export_time, tag_time_text(export_time_stamp));
}

void TPreprocessor::hold_macross_cnc(const ComPtr<IProgramCNC>& program, bool is_revers) {
    _held_program = program.get();
    _held_revers = is_revers;
}

void TPreprocessor::init_macross_cnc(const ComPtr<IProgramCNC>& program, bool is_revers) {
    // A hold counts only for the very same program object and side. It is cleared before anything
    // else, so it serves one fill at most, whether or not it matched.
    const bool held = _held_program && _held_program == program.get() && _held_revers == is_revers;
    _held_program = nullptr;
    if (held) return;
    _dict_cnc.clear();
    // The program and its plate are used as they are; only the plate's part may be missing, and
    // PartValues turns that into empty values.
    const ComPtr<IPlateCNC> plate = program->get_plate();
    PartValues part = PartValues::of(plate->get_trvkPart());
    auto add = [this](std::string_view key, std::string value) { add_macro(_dict_cnc, key, std::move(value)); };
    add(tag::part_name, std::move(part.name));
    add(tag::part_texture, std::move(part.texture));
    add(tag::part_width, std::move(part.width));
    add(tag::part_height, std::move(part.height));
    add(tag::part_thicknes, std::move(part.thicknes));
    add(tag::part_uid, std::move(part.uid));
    add(tag::part_uid_6, std::move(part.uid_6));
    add(tag::part_uid_8, std::move(part.uid_8));
    add(tag::part_top_parent_name, std::move(part.top_parent_name));
    add(tag::part_veneer_width, std::move(part.veneer_width));
    add(tag::part_veneer_length, std::move(part.veneer_length));
    add(tag::program_rotate_in_cnc, plate->get_rotateInCnc() ? "1" : "0");
    add(tag::part_top_parent_numbering, std::move(part.numbering));
    add(tag::part_top_parent_numbering_00, std::move(part.numbering_00));
    add(tag::part_top_parent_numbering_000, std::move(part.numbering_000));
    // The reverse side is marked REV whatever the program holds; otherwise the program tells
    // whether it has a reverse side at all.
    add(tag::program_has_revers, is_revers ? "REV" : program->has_revers() ? "1" : "0");
    add(tag::part_veneer_left, std::move(part.veneer_left));
    add(tag::part_veneer_right, std::move(part.veneer_right));
    add(tag::part_veneer_top, std::move(part.veneer_top));
    add(tag::part_veneer_bottom, std::move(part.veneer_bottom));
    add(tag::program_lpx, format_number(plate_size.x));
    add(tag::program_lpy, format_number(plate_size.y));
    add(tag::program_lpz, format_number(plate_size.z));
    // The reverse side's barcode gets a suffix: a barcode A12 becomes A12_REV.
    add(tag::part_barcode, program->get_barcodeValue() + (is_revers ? "_REV" : ""));
    add(tag::program_comment, program->get_comment());
    add(tag::part_material_rotation, std::move(part.material_rotation));
}

// The search copy is made again after each replacement, so a value put in by one pair can itself
// hold a key that a later pair then replaces; a project value naming a program tag is expanded by
// the program table. With no filter the values go in unchanged.
std::string TPreprocessor::aplly(std::string_view text, const TagValueFilter& filter) const {
    std::string result(text);
    // A template holds few of the tags: the text is searched as it stands and copied only where
    // a tag is in it. The keys are in upper case already.
    std::string search = tag_search_text(result);
    for (const TDictionaryArr* table : {&_dict_proj, &_dict_cnc})
        for (const TKeyVal& pair : *table) {
            if (search.find(pair.key) == std::string::npos) continue;
            result = ReplaceTag(result, pair.key, filter ? filter(pair.val) : pair.val);
            search = tag_search_text(result);
        }
    return result;
}
