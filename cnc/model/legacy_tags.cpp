/*
 * Rewrites old value tags in tag templates to their current names in one left-to-right scan. At
 * each "[" the table is tried in order with ASCII case folded. A match copies the text before it
 * and the new tag, then resumes after the old tag; otherwise the scan moves one character on.
 */
#include "cnc/model/legacy_tags.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// Applied in this order; the closing bracket keeps a short tag from matching inside a longer one.
constexpr std::array<std::pair<std::string_view, std::string_view>, 47> legacy_tags{{
    {"[TRVK_Tag]", "[TRVKProject.Tag]"},
    {"[TRVK_Data]", "[TRVKProject.Data]"},
    {"[TRVK_Customer]", "[TRVKProject.Customer]"},
    {"[TRVK_Designer]", "[TRVKProject.Designer]"},
    {"[TRVK_Comment]", "[TRVKProject.Comment]"},
    {"[TRVK_file_name]", "[TRVKProject.File_name]"},
    {"[LPX]", "[CNCProgram.LPX]"},
    {"[CNC_LPX]", "[CNCProgram.LPX]"},
    {"[LPY]", "[CNCProgram.LPY]"},
    {"[CNC_LPY]", "[CNCProgram.LPY]"},
    {"[LPZ]", "[CNCProgram.LPZ]"},
    {"[CNC_LPZ]", "[CNCProgram.LPZ]"},
    {"[RotateInCnc]", "[CNCProgram.RotateInCnc]"},
    {"[plate_rotate_in_cnc]", "[CNCProgram.RotateInCnc]"},
    {"[ProgramCNC_Has_revers]", "[CNCProgram.Has_revers]"},
    {"[has_revers]", "[CNCProgram.Has_revers]"},
    {"[CNC_comment]", "[CNCProgram.Comment]"},
    {"[Export_Data]", "[CNCProgram.Export_Data]"},
    {"[Export_Time]", "[CNCProgram.Export_Time]"},
    {"[part_id]", "[TRVKPart.Uid]"},
    {"[UID]", "[TRVKPart.Uid]"},
    {"[part_id_8]", "[TRVKPart.Uid_8]"},
    {"[UID_8]", "[TRVKPart.Uid_8]"},
    {"[CNC_barcode]", "[TRVKPart.Barcode]"},
    {"[PlateName]", "[TRVKPart.Name]"},
    {"[part_name]", "[TRVKPart.Name]"},
    {"[PlateMaterial]", "[TRVKPart.Texture]"},
    {"[part_texture]", "[TRVKPart.Texture]"},
    {"[PlateWidth]", "[TRVKPart.Width]"},
    {"[part_width]", "[TRVKPart.Width]"},
    {"[PlateHeight]", "[TRVKPart.Height]"},
    {"[part_height]", "[TRVKPart.Height]"},
    {"[PlateThickness]", "[TRVKPart.Thicknes]"},
    {"[part_thicknes]", "[TRVKPart.Thicknes]"},
    {"[part_top_parent_name]", "[TRVKPart.Top_parent_name]"},
    {"[TopParentNumber]", "[TRVKPart.Top_parent_numbering]"},
    {"[part_top_parent_numbering]", "[TRVKPart.Top_parent_numbering]"},
    {"[part_top_parent_numbering_format00]", "[TRVKPart.Top_parent_numbering_format00]"},
    {"[part_top_parent_numbering_format000]", "[TRVKPart.Top_parent_numbering_format000]"},
    {"[DimReverse]", "[TRVKPart.DimReverse]"},
    {"[part_material_rotation]", "[TRVKPart.Material_rotation]"},
    {"[part_veneer_width]", "[TRVKPart.Veneer_width]"},
    {"[part_veneer_length]", "[TRVKPart.Veneer_length]"},
    {"[VeneerLeftMaterial]", "[TRVKPart.VeneerLeftMaterial]"},
    {"[VeneerRightMaterial]", "[TRVKPart.VeneerRightMaterial]"},
    {"[VeneerTopMaterial]", "[TRVKPart.VeneerTopMaterial]"},
    {"[VeneerBottomMaterial]", "[TRVKPart.VeneerBottomMaterial]"},
}};

// Upper-cases a to z only; every other byte, including UTF-8 lead and continuation bytes, is
// returned unchanged.
char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// The tags are ASCII, so folding ASCII letters byte by byte is exact, also inside UTF-8 text.
bool matches_at(std::string_view text, std::size_t pos, std::string_view tag) {
    // pos is below text.size() wherever this is called, so the subtraction does not wrap; a tag
    // that would run past the end is no match.
    if (text.size() - pos < tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i)
        if (fold(text[pos + i]) != fold(tag[i])) return false;
    return true;
}

}  // namespace

// One pass gives what replacing the tags one after another gave: a tag starts at its only "[" and
// ends at its only "]", so two matches never overlap, and no replacement holds an old tag.
std::string MapLegacyTags(std::string_view text) {
    std::size_t open = text.find('[');
    if (open == std::string_view::npos) return std::string(text);
    std::string result;
    result.reserve(text.size() + 16);
    std::size_t done = 0;
    // The next search starts at open, which the body has already moved past the "[" just examined,
    // so each "[" is tried once.
    for (; open != std::string_view::npos; open = text.find('[', open)) {
        // Matching ignores case: "[lpx]" and "[LPX]" both become "[CNCProgram.LPX]".
        const auto tag = std::find_if(legacy_tags.begin(), legacy_tags.end(),
                                      [&](const auto& t) { return matches_at(text, open, t.first); });
        if (tag == legacy_tags.end()) {
            // No tag here: the "[" stays in the pending text and the search goes on from the next
            // character, so in "[[LPX]" the second bracket is matched.
            ++open;
            continue;
        }
        // Text since the last replacement, including unmatched brackets, is copied as it stands,
        // then the new tag.
        result.append(text.substr(done, open - done)).append(tag->second);
        open += tag->first.size();
        // done marks how much of text is already in result.
        done = open;
    }
    // The tail after the last match, or the whole text when no "[" matched a tag.
    result.append(text.substr(done));
    return result;
}
