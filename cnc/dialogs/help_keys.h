#pragma once
// The help of the property dialogs: what each control's Tag means, shown by the context help
// frame. Tags come in hundreds: 0 the sides, 100 the common work values, 200 group, 300
// drilling, 400 cut, 500 / 600 / 700 the series of a group / drilling / cut, 800 arc, 900 Bézier
// curve, 1000 outline group. The picture of a Tag is its number within its hundred.
#include <optional>
#include <string>
#include <string_view>

struct THelpKey {
    int tag;
    std::string_view description;
    std::string_view legend;  // empty when none
};

// The row of a Tag, none when the Tag has no help.
std::optional<THelpKey> help_key(int tag);

// The dialog kinds (0 "Group" ... 6 "Outline group"); their icons have the same numbers.
inline constexpr int help_form_kind_count = 7;
enum THelpFormKind : int {
    help_kind_group,
    help_kind_drill,  // also the helper point's dialog
    help_kind_cut,
    help_kind_arc,
    help_kind_bezier,
    help_kind_path,
    help_kind_outline,
};
// The series frame's Tags are 500 to 506 (a group's series); a dialog of a drilling or a cut shows
// its series help that many Tags further on.
inline constexpr int help_series_offset_drill = 100;
inline constexpr int help_series_offset_cut = 200;
// The title of a kind; none outside 0 to 6.
std::optional<std::string_view> help_form_title(int kind);

// What a Tag without help shows.
inline constexpr std::string_view sc_empty = "sc_empty";
inline constexpr std::string_view sc_empty_legend = "sc_empty_legend";
