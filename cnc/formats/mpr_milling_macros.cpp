/*
 * Writes the "<105" contour milling macros that follow the contour element list. One macro is
 * written for each element of type ktKP, naming that element and the list's last element with the
 * same contour number. The tool, feed, correction and name come from the contour's first segment,
 * or from its parent when that parent is a one-outline group or a setup group. Only a one-outline
 * parent changes the height, and only a setup parent sets the X glue flag.
 */
#include "cnc/formats/mpr_milling_macros.h"

#include <unordered_map>

#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/program_globals.h"

namespace {

// What a contour is milled with.
struct TMillingValues {
    // Each field holds text already formatted for its template.
    std::string correction, tool, feed, name;
    std::string height = "@0";  // "@0": the depths of the contour's own points
    // Set only for a contour whose parent is a setup group; it is written as the MX code.
    bool glued = false;
};

// Overwrites all four text fields and leaves height and glued untouched. Without a feed expression
// the feed becomes "STANDARD" rather than a number.
void take_cut_values(TMillingValues& values, ICutParametersCNC& cut) {
    values.correction = mpr_correction_code(cut.get_workingCorrection());
    values.tool = mpr_text(cut.get_tool().tool_idt);
    values.feed = cut.get_feedSpeedExp().empty() ? "STANDARD" : mpr_number(cut.get_feedSpeed());
    values.name = mpr_text(cut.get_name());
}

// A setup group, or one of its works, glued at the end in X.
bool glued_in_x(ISetupGroupCNC& group) {
    // Looks at the group itself and then only at its direct items; items that are not leaves are
    // skipped, and nothing deeper is searched.
    if (group.get_glueEndX()) return true;
    for (int i = 0, n = group.get_count(); i < n; ++i)
        if (const auto work = query<ILeafCNC>(group.get_item(i)); work && work->get_glueEndX()) return true;
    return false;
}

// A contour of a one-outline group or of a setup group is milled with the group's values,
// any other with those of its first segment.
TMillingValues milling_values(ISegmentCNC& first) {
    TMillingValues values;
    // The segment's values are the result only when the parent matches neither case below;
    // otherwise the group's call replaces all four fields.
    take_cut_values(values, first);
    const ComPtr<IEntityCNC> parent = first.get_parent();
    if (const auto outline = query<IOutlineGroupCNC>(parent); outline && outline->get_oneOutline()) {
        take_cut_values(values, *outline);
        // Replaces the "@0" default with the group's own depth.
        values.height = mpr_height(outline->get_depth());
    } else if (const auto setup = query<ISetupGroupCNC>(parent)) {
        take_cut_values(values, *setup);
        values.glued = glued_in_x(*setup);
    }
    return values;
}

}  // namespace

std::string contour_milling_macros(const std::vector<TKonturEntit>& elements) {
    // The last element of each contour, by contour number.
    std::unordered_map<int32_t, const TKonturEntit*> last;
    // Later elements overwrite earlier ones, so each number maps to its last element in list
    // order; for numbers 1, 1, 2, 1 the entry for 1 is the fourth element.
    for (const TKonturEntit& element : elements) last[element.kont_parent_nr] = &element;
    std::string text;
    for (const TKonturEntit& start : elements)
        if (start.kont_type == ktKP) text += contour_milling_macro(start, *last[start.kont_parent_nr]);
    return text;
}

std::string contour_milling_macro(const TKonturEntit& first, const TKonturEntit& last) {
    const TExportMprScheme& s = mpr_scheme_record;
    // The start element's kont_cut must point at its segment; it is dereferenced without a check.
    const TMillingValues v = milling_values(*first.kont_cut);
    std::string text = "<105 \\Konturfraesen\\\r\n";
    text += fill_template(s.esMillEA, {contour_reference(first)}) + s.esMillMDA + s.esMillSTUFEN + s.esMillBL +
            s.esMillWZS + s.esMillOSZI + s.esMillOSZVS + s.esMillZSTART + s.esMillANZZST;
    text += fill_template(s.esMillRK, {v.correction}) + fill_template(s.esMillEE, {contour_reference(last)}) +
            s.esMillMDE + s.esMillEM + s.esMillRI + fill_template(s.esMillTNO, {v.tool}) + s.esMillSM + s.esMillS_;
    text += fill_template(s.esMillF_, {v.feed});
    text += s.esMillAB + s.esMillAF + s.esMillAW + s.esMillBW + s.esMillVLS + s.esMillVLE +
            fill_template(s.esMillZA, {v.height}) + s.esMillSC + s.esMillHP + s.esMillSP + s.esMillYVE + s.esMillWW +
            s.esMillASG + s.esMillKG + s.esMillRP + s.esMillRSEL + s.esMillRWID + s.esMillKAT;
    text += fill_template(s.esMillMNM, {v.name}) + s.esMillORI + fill_template(s.esMillMX, {bool_code(v.glued)}) +
            s.esMillMY + s.esMillMZ + s.esMillMXF + s.esMillMYF + s.esMillMZF + s.esMillSYA + s.esMillSYV;
    // An empty line closes each macro, separating it from the next.
    text += "\r\n";
    return text;
}
