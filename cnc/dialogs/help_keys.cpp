/*
 * Holds the help texts of the dialog controls in one constant table ordered by Tag, plus the
 * titles of the dialog kinds. help_key finds a Tag by binary search, so the table must stay sorted
 * ascending with no duplicate Tags. help_form_title indexes the title array by kind, and a Tag
 * absent from the table yields none.
 */
#include "cnc/dialogs/help_keys.h"

#include <algorithm>
#include <array>

namespace {

// The lines of this legend are separated by \r and explain the immersion codes offered for a
// drilling.
constexpr std::string_view immersion_legend =
    "S-Slow F-Fast\r"
    "SF - S slowly through laminate / F quickly in the material\r"
    "FF - F fast / F fast\r"
    "SFS - S slowly  / F fast / S slowly\r"
    "FFF - F fast / F fast / F fast";
// Shared by the quantity rows of the three series, 501, 601 and 701.
constexpr std::string_view zero_quantity = "If quantity = 0, even self will not be generated";

// std::to_array takes its size from the list, so adding a row needs no count change. Rows must
// stay in ascending Tag order, or the lower_bound in help_key misses entries.
constexpr auto keys = std::to_array<THelpKey>({
    {0, "Side 0", ""},
    {1, "Side 1", ""},
    {2, "Side 2", ""},
    {3, "Side 3", ""},
    {4, "Side 4", ""},
    {5, "Side 5", ""},
    {100, "Name", ""},
    {101, "Description", ""},
    {102, "Is exported to CNC", ""},
    {103, "Activate parameter", "If the parameter value is different from 0 then True as 0 is False."},
    {200, "Group base point X.", ""},
    {201, "Group base point Y.", ""},
    {202, "Group base point Z.", ""},
    {300, "Drill point X.", ""},
    {301, "Drill point Y.", ""},
    {302, "Drill point Z.", ""},
    {303, "Drill diameter", ""},
    {304, "Drill depth", ""},
    {305, "Drill through", ""},
    {306, "Drill speed immersion", immersion_legend},
    {307, "Tool number", ""},
    {308, "Tool type", "Drill"},
    {309, "Glue point to end X", "Drill"},
    {310, "Glue point to end Y", "Drill"},
    {400, "Cut start point X.", ""},
    {401, "Cut start point Y.", ""},
    {402, "Cut end point X.", ""},
    {403, "Cut end point Y.", ""},
    {404, "Cut thickness", ""},
    {405, "Cut depth", ""},
    {406, "Cut through", ""},
    {407, "Cut correction", "Parameter defining on which side of the line the saw will move"},
    {408, "The method of digging the saw", "[Depth / Length / LengthAndSave (Length with safety allowance)]"},
    {409, "Tool number", ""},
    {410, "Tool type", "Saw / Cutter"},
    {411, "Feed speed", "speed of saw / cutter movement in meters per minute"},
    {412, "Glue point to end X", "Cut"},
    {413, "Glue point to end Y", "Cut"},
    {414, "penetration speed into the material", "Cut"},
    {415, "Cut depth end", ""},
    {500, "Serie activate", ""},
    {501, "The number of repetitions of a series of groups", zero_quantity},
    {502, "Group repetition priority", ""},
    {503, "The length at which groups will be repeated", ""},
    {504, "Group length priority", ""},
    {505, "Distance between repetitions", ""},
    {506, "Angle between repetitions", ""},
    {600, "Serie activate", ""},
    {601, "Number of drilling repetitions", zero_quantity},
    {602, "The priority of drilling repetitions", ""},
    {603, "The length at which the drilling will be repeated", ""},
    {604, "The priority of drilling length", ""},
    {605, "Distance between repetitions", ""},
    {606, "Angle between repetitions", ""},
    {700, "Serie activate", ""},
    {701, "The number of repetitions of cuts", zero_quantity},
    {702, "The priority of repetition cuts", ""},
    {703, "The length at which they will repeat the cuts", ""},
    {704, "The priority of the length of cuts", ""},
    {705, "Distance between repetitions", ""},
    {706, "Angle between repetitions", ""},
    {800, "Arc start point X", ""},
    {801, "Arc start point Y", ""},
    {802, "Arc end point X  ", ""},
    {803, "Arc end point Y  ", ""},
    {804, "Arc center X     ", ""},
    {805, "Arc center Y     ", ""},
    {806, "Arc radius       ", ""},
    {807, "Arc angle        ", ""},
    {900, "Bezier start point X", ""},
    {901, "Bezier start point Y", ""},
    {902, "Bezier end point X", ""},
    {903, "Bezier end point Y", ""},
    {904, "Bezier P2 X", ""},
    {905, "Bezier P2 Y", ""},
    {906, "Bezier P3 X", ""},
    {907, "Bezier P3 Y", ""},
    {1000, "Export as separate paths", ""},
    {1001, "Export as one outline", ""},
});

// Sized by help_form_kind_count and ordered like THelpFormKind; e.g. index 1, help_kind_drill,
// gives "Drill".
constexpr std::array<std::string_view, help_form_kind_count> titles{"Group", "Drill",      "Cut",          "Arc",
                                                                     "Bezier", "Path setup", "Outline group"};

}  // namespace

std::optional<THelpKey> help_key(int tag) {
    // lower_bound stops at the first row whose tag is not below the one sought. E.g. for 250 it
    // stops at 300, whose tag differs, so none is returned.
    const auto* it = std::lower_bound(keys.begin(), keys.end(), tag, [](const THelpKey& k, int t) { return k.tag < t; });
    if (it == keys.end() || it->tag != tag) return std::nullopt;
    return *it;
}

std::optional<std::string_view> help_form_title(int kind) {
    // The range check comes before the cast, so a negative kind never wraps into a huge size_t
    // index.
    if (kind < 0 || kind >= help_form_kind_count) return std::nullopt;
    return titles[static_cast<size_t>(kind)];
}
