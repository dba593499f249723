/*
 * Names the bracket tags as constants, grouped by what they read: the project, the part, the CNC
 * program and the separators. An expander picks the group from the tag's opening text. An unlisted
 * name within a known group therefore still reaches that group, and comes back as that group's
 * not-found text.
 */
#pragma once
// The bracket tags that user templates (file names, folders, report lines, export
// information) and scheme templates may hold. Tags match without regard to case.
#include <string_view>

namespace tag {

inline constexpr std::string_view project_tag = "[TRVKProject.Tag]";
// Today's date from the clock, as "2024_05_07", not the project's own date.
inline constexpr std::string_view project_data = "[TRVKProject.Data]";
inline constexpr std::string_view project_customer = "[TRVKProject.Customer]";
inline constexpr std::string_view project_designer = "[TRVKProject.Designer]";
inline constexpr std::string_view project_comment = "[TRVKProject.Comment]";
// The project file's title: "C:\projects\kitchen.tvk" gives "kitchen".
inline constexpr std::string_view project_file_name = "[TRVKProject.File_name]";

inline constexpr std::string_view part_uid = "[TRVKPart.Uid]";
// Uid is the id without braces; Uid_6 and Uid_8 are its first six or eight characters after the
// opening brace.
inline constexpr std::string_view part_uid_6 = "[TRVKPart.Uid_6]";
inline constexpr std::string_view part_uid_8 = "[TRVKPart.Uid_8]";
inline constexpr std::string_view part_texture = "[TRVKPart.Texture]";
inline constexpr std::string_view part_name = "[TRVKPart.Name]";
inline constexpr std::string_view part_material_rotation = "[TRVKPart.Material_rotation]";
// Whole millimetres: 0.6 by 0.4 by 0.018 metres gives 600, 400 and 18.
inline constexpr std::string_view part_width = "[TRVKPart.Width]";
inline constexpr std::string_view part_height = "[TRVKPart.Height]";
inline constexpr std::string_view part_thicknes = "[TRVKPart.Thicknes]";
inline constexpr std::string_view part_veneer_left = "[TRVKPart.VeneerLeftMaterial]";
inline constexpr std::string_view part_veneer_right = "[TRVKPart.VeneerRightMaterial]";
inline constexpr std::string_view part_veneer_top = "[TRVKPart.VeneerTopMaterial]";
inline constexpr std::string_view part_veneer_bottom = "[TRVKPart.VeneerBottomMaterial]";
inline constexpr std::string_view part_top_parent_name = "[TRVKPart.Top_parent_name]";
inline constexpr std::string_view part_top_parent_numbering = "[TRVKPart.Top_parent_numbering]";
// Padded to two or three digits; numbering that is no integer, such as "A3", gives "00" and "000".
inline constexpr std::string_view part_top_parent_numbering_00 = "[TRVKPart.Top_parent_numbering_format00]";
inline constexpr std::string_view part_top_parent_numbering_000 = "[TRVKPart.Top_parent_numbering_format000]";
inline constexpr std::string_view part_barcode = "[TRVKPart.Barcode]";
// Known to the preprocessor and the F4G writer only.
inline constexpr std::string_view part_dim_reverse = "[TRVKPart.DimReverse]";
inline constexpr std::string_view part_veneer_width = "[TRVKPart.Veneer_width]";
inline constexpr std::string_view part_veneer_length = "[TRVKPart.Veneer_length]";

inline constexpr std::string_view program_extension = "[CNCProgram.Extension]";
inline constexpr std::string_view program_lpx = "[CNCProgram.LPX]";
inline constexpr std::string_view program_lpy = "[CNCProgram.LPY]";
inline constexpr std::string_view program_lpz = "[CNCProgram.LPZ]";
inline constexpr std::string_view program_rotate_in_cnc = "[CNCProgram.RotateInCnc]";
inline constexpr std::string_view program_has_revers = "[CNCProgram.Has_revers]";
inline constexpr std::string_view program_comment = "[CNCProgram.Comment]";
// From the export time stamp; a zero stamp gives "1899_12_30" and "00_00_00".
inline constexpr std::string_view program_export_data = "[CNCProgram.Export_Data]";
inline constexpr std::string_view program_export_time = "[CNCProgram.Export_Time]";
// The part's barcode followed by "_R".
inline constexpr std::string_view program_barcode_revers = "[CNCProgram.Barcode_Revers]";

// Only these exact names expand, to a tab and a semicolon; "[Tabs]" is refused.
inline constexpr std::string_view tab = "[Tab]";
inline constexpr std::string_view semi = "[Semi]";

}  // namespace tag
