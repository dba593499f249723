/*
 * Replaces bracket tags in a text with values read from the host. ExtractTags cuts the tags out
 * with their brackets, and CaseOfTag picks a scope from the letters after "[". The
 * GetValueFromTag_ function of that scope walks its table of tag name and value function, and the
 * first name that matches the whole tag gives the value. ValuesFromTAGS_Universal filters each
 * value and puts it in with ReplaceTag, which finds the tag in any ASCII letter case. Values come
 * from shared state: active_project, active_part, active_program, plate_size, export_time_stamp
 * and barcode_service.
 */
#include "cnc/export/bracket_tags.h"

#include <algorithm>
#include <optional>

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/config/config.h"
#include "cnc/export/tag_names.h"
#include "cnc/export/tag_values.h"
#include "cnc/model/ascii_case.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/host_entity_queries.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text_case.h"

namespace {

// Only 'a' to 'z' change, and every other byte stays as it is, so the upper-case copy has the same
// length and offsets as the text; ReplaceTag relies on that.
char upper_ascii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string upper_ascii(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](char c) { return upper_ascii(c); });
    return out;
}

std::string not_found(std::string_view tag, std::string_view scope) {
    return std::string(tag) + "!!! - NoFoundThisTAG GetValueFromTag_" + std::string(scope);
}

// The value of the first name that matches the tag; nothing when none does.
template <class Value>
struct NamedValue {
    std::string_view name;
    Value value;
};

// Walks the table in order, so the first of two equal names wins; args are passed on to the value
// function.
template <class Value, std::size_t N, class... Args>
std::optional<std::string> lookup(std::string_view tag, const NamedValue<Value> (&table)[N], Args&&... args) {
    for (const auto& entry : table)
        if (same_text_ascii_case(tag, entry.name)) return entry.value(args...);
    return std::nullopt;
}

// ---- project ----

using ProjectValue = std::string (*)(IProject&);

// The tag compared with these names keeps its brackets, as ExtractTags gives it. The date tag
// reads the clock at each lookup and does not read the project.
const NamedValue<ProjectValue> project_values[] = {
    {tag::project_tag, [](IProject& p) { return ole_get(&p, &IProject::GetTag); }},
    {tag::project_data, [](IProject&) { return tag_date_text(rt::now()); }},
    {tag::project_customer, [](IProject& p) { return ole_get(&p, &IProject::GetCustomer); }},
    {tag::project_designer, [](IProject& p) { return ole_get(&p, &IProject::GetDesigner); }},
    {tag::project_comment, [](IProject& p) { return ole_get(&p, &IProject::GetComment); }},
    {tag::project_file_name, [](IProject& p) { return file_title(ole_get(&p, &IProject::GetFileName)); }},
};

// ---- part ----

std::string uid_of(INEntity& part) {
    const auto identity = ole_get(as_interface<IEntity>(&part), &IEntity::GetIdentity);
    return ole_get(identity, &IEntityIdentity::GetUid);
}

double size_of(INEntity& part, HRESULT (IEntity::*getter)(double&)) {
    return ole_get(as_interface<IEntity>(&part), getter);
}

// Empty when the part is no INBlock or its block has no texture.
std::string texture_title(INEntity& part) {
    const auto block = query<INBlock>(&part);
    const auto texture = block ? block->GetTexture() : nullptr;
    return texture ? file_title(texture->GetFileName()) : std::string();
}

std::string material_rotation(INEntity& part) {
    const auto placement = ole_get(as_interface<IPartEntity>(&part), &IPartEntity::GetMaterialPlacement);
    return format_number(ole_get(placement, &IMaterialPlacement::GetRotation));
}

std::string veneer_of(INEntity& part, TVeneerSide side) { return veneer_name(query<INBlock>(&part).get(), side); }

// Without a barcode service the value is the not-found text of the barcode tag, not an error; a
// failing GetBarcode raises through OleCheck.
std::string barcode_of(INEntity& part) {
    if (!barcode_service) return not_found(tag::part_barcode, "trvkEntity");
    std::string barcode;
    OleCheck(barcode_service->GetBarcode(&part, barcode));
    return barcode;
}

std::string numbering_of(INEntity& part) { return top_parent_numbering(as_interface<IEntity>(&part)); }

using PartValue = std::string (*)(INEntity&);

// The uid tags share one uid: the whole uid without braces, or a prefix of 6 or 8 characters. The
// numbering tags are padded to 2 or 3 digits.
const NamedValue<PartValue> part_values[] = {
    {tag::part_uid, [](INEntity& p) { return uid_without_braces(uid_of(p)); }},
    {tag::part_uid_6, [](INEntity& p) { return uid_prefix(uid_of(p), 6); }},
    {tag::part_uid_8, [](INEntity& p) { return uid_prefix(uid_of(p), 8); }},
    {tag::part_texture, texture_title},
    {tag::part_name, [](INEntity& p) { return p.GetName(); }},
    {tag::part_material_rotation, material_rotation},
    {tag::part_width, [](INEntity& p) { return whole_millimetres(size_of(p, &IEntity::GetWidth)); }},
    {tag::part_height, [](INEntity& p) { return whole_millimetres(size_of(p, &IEntity::GetHeight)); }},
    {tag::part_thicknes, [](INEntity& p) { return whole_millimetres(size_of(p, &IEntity::GetDepth)); }},
    {tag::part_veneer_left, [](INEntity& p) { return veneer_of(p, vs_left); }},
    {tag::part_veneer_right, [](INEntity& p) { return veneer_of(p, vs_right); }},
    {tag::part_veneer_top, [](INEntity& p) { return veneer_of(p, vs_top); }},
    {tag::part_veneer_bottom, [](INEntity& p) { return veneer_of(p, vs_bottom); }},
    {tag::part_top_parent_name, [](INEntity& p) { return top_parent_name(as_interface<IEntity>(&p)); }},
    {tag::part_top_parent_numbering, numbering_of},
    {tag::part_top_parent_numbering_00, [](INEntity& p) { return padded_numbering(numbering_of(p), 2); }},
    {tag::part_top_parent_numbering_000, [](INEntity& p) { return padded_numbering(numbering_of(p), 3); }},
    {tag::part_barcode, barcode_of},
};

// ---- program ----

std::string barcode_revers(IProgramCNC& program) {
    // A program without a reverse side gives an empty value. Otherwise "_R" follows the barcode,
    // so barcode "123" gives "123_R".
    if (!program.has_revers()) return {};
    const ComPtr<IPartEntity> part = program.get_plate()->get_trvkPart();
    if (!barcode_service || !part) return not_found(tag::program_barcode_revers, "programCNC");
    std::string barcode;
    OleCheck(barcode_service->GetBarcode(as_interface<INEntity>(part).get(), barcode));
    return barcode + "_R";
}

using ProgramValue = std::string (*)(IProgramCNC&);

// The plate-size tags read the shared plate_size, not the program. The export date and time read
// export_time_stamp, so every tag of one export shows the same moment.
const NamedValue<ProgramValue> program_values[] = {
    {tag::program_extension, [](IProgramCNC&) { return rt::lower_case(GetConfig()->get_export_all_to_ext()); }},
    {tag::program_lpx, [](IProgramCNC&) { return format_number(plate_size.x); }},
    {tag::program_lpy, [](IProgramCNC&) { return format_number(plate_size.y); }},
    {tag::program_lpz, [](IProgramCNC&) { return format_number(plate_size.z); }},
    {tag::program_rotate_in_cnc,
     [](IProgramCNC& p) { return std::string(p.get_plate()->get_rotateInCnc() ? "1" : "0"); }},
    {tag::program_has_revers, [](IProgramCNC& p) { return std::string(p.has_revers() ? "1" : "0"); }},
    {tag::program_comment, [](IProgramCNC& p) { return p.get_comment(); }},
    {tag::program_export_data, [](IProgramCNC&) { return tag_date_text(export_time_stamp); }},
    {tag::program_export_time, [](IProgramCNC&) { return tag_time_text(export_time_stamp); }},
    {tag::program_barcode_revers, barcode_revers},
};

}  // namespace

// Each "[" is paired with the first "]" after it, so "[a[b]" is one tag. For "x[A]y[B" the scan
// gives only "[A]", because the last "[" has no "]".
std::vector<std::string> ExtractTags(std::string_view text) {
    std::vector<std::string> tags;
    for (;;) {
        const std::size_t open = text.find('[');
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find(']', open);
        if (close == std::string_view::npos) break;
        tags.emplace_back(text.substr(open, close - open + 1));
        // The next search starts after this "]", so the two tags of "[A][B]" are found one after
        // the other.
        text.remove_prefix(close + 1);
    }
    return tags;
}

// The letters after "[" choose the case: "[trvkPart.Name]" becomes "[TRVKPART.NAME]", whose scope
// "TRVKPART.NAME" gives tcPart. A separator must match the whole tag. Anything else, "[]"
// included, raises ETagError.
TTagCase CaseOfTag(std::string_view tag) {
    const std::string upper = upper_ascii(tag);
    // The min keeps an empty tag from cutting past its end; its empty scope then matches nothing
    // and raises.
    const std::string_view scope = std::string_view(upper).substr(std::min<std::size_t>(1, upper.size()));
    if (scope.starts_with("TRVKPROJECT")) return tcProject;
    if (scope.starts_with("TRVKPART")) return tcPart;
    if (scope.starts_with("CNCPROGRAM")) return tcProgram;
    if (upper == "[TAB]" || upper == "[SEMI]") return tcSeparator;
    throw ETagError("ERROR in ValuesFromTAGS_Universal - CaseOfTag! TAG name = " + std::string(tag));
}

std::string tag_search_text(std::string_view text) { return upper_ascii(text); }

// The search runs on upper-case copies, but the text between matches is copied from the original,
// so it keeps its letter case. An empty tag returns the text as it is, because an empty search
// would match at every position without moving on.
std::string ReplaceTag(std::string_view text, std::string_view tag, std::string_view value) {
    if (tag.empty()) return std::string(text);
    const std::string upper_text = upper_ascii(text), upper_tag = upper_ascii(tag);
    std::string out;
    std::size_t from = 0;
    // The offsets found in upper_text are used on text, since both have the same length. The
    // search goes on after each match, so a value that holds the tag is not replaced again. For
    // "a[x]b[X]" with tag "[X]" and value "1" the result is "a1b1".
    for (std::size_t at; (at = upper_text.find(upper_tag, from)) != std::string::npos; from = at + tag.size()) {
        out.append(text.substr(from, at - from));
        out.append(value);
    }
    out.append(text.substr(from));
    return out;
}

// A null project gives the not-found text, just as an unknown name does; the same holds for the
// part and the program below.
std::string GetValueFromTag_TRVKProject(std::string_view tag, IProject* project) {
    if (project)
        if (auto value = lookup(tag, project_values, *project)) return *value;
    return not_found(tag, "TRVKProject");
}

std::string GetValueFromTag_trvkEntity(std::string_view tag, INEntity* part) {
    if (part)
        if (auto value = lookup(tag, part_values, *part)) return *value;
    return not_found(tag, "trvkEntity");
}

std::string GetValueFromTag_programCNC(std::string_view tag, IProgramCNC* program) {
    if (program)
        if (auto value = lookup(tag, program_values, *program)) return *value;
    return not_found(tag, "programCNC");
}

std::string GetValueFromTag_separator(std::string_view tag) {
    if (same_text_ascii_case(tag, tag::tab)) return "\t";
    if (same_text_ascii_case(tag, tag::semi)) return ";";
    return not_found(tag, "separator");
}

// Tags are taken from the original text only, so a tag that appears only inside a value is left as
// it is. A value put in earlier is still searched by the ReplaceTag of each later tag.
std::string ValuesFromTAGS_Universal(std::string_view text, const TagValueFilter& filter) {
    std::string result(text);
    for (const std::string& tag : ExtractTags(text)) {
        std::string value;
        // A tag of no known scope raises ETagError here and ends the whole call, even if earlier
        // tags were already replaced.
        switch (CaseOfTag(tag)) {
            case tcProject: value = GetValueFromTag_TRVKProject(tag, active_project.get()); break;
            // A current part that is no INEntity becomes null, which gives the not-found text.
            case tcPart: value = GetValueFromTag_trvkEntity(tag, query<INEntity>(active_part).get()); break;
            case tcProgram: value = GetValueFromTag_programCNC(tag, active_program.get()); break;
            case tcSeparator: value = GetValueFromTag_separator(tag); break;
        }
        // The filter also gets not-found texts and separator values.
        if (filter) value = filter(std::move(value));
        // Every occurrence is replaced at once; a repeated tag is looked up again and then finds
        // nothing left to replace.
        result = ReplaceTag(result, tag, value);
    }
    return result;
}
