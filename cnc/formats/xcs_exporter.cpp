/*
 * Builds an XCS script by filling the scheme's templates into member strings. The header parts
 * come first, then fWorks for the main script, and fWorksRevers holds the reverse-face drillings
 * when these are written separately. start_build clears these strings, reloads the scheme and
 * rereads the reverse setting, so each Build call starts from scratch. The passes run in a fixed
 * order, which sets both the order of the works and their running numbers.
 */
#include "cnc/formats/xcs_exporter.h"

#include <array>
#include <cmath>

#include "cnc/config/config.h"
#include "cnc/formats/host_part_name.h"
#include "cnc/formats/script_text.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/formats/xcs_scheme.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/program_tree.h"
#include "platform/runtime/float_text.h"

namespace {

const TExportXcsScheme& scheme() { return xcs_scheme_record; }

}  // namespace

std::string workplane_name(TSide side) {
    static constexpr std::array<std::string_view, 6> names = {"Top", "Left", "Front", "Right", "Back", "Bottom"};
    const auto index = static_cast<std::size_t>(side);
    // A side beyond the six names gives an empty string.
    return index < names.size() ? std::string(names[index]) : std::string();
}

std::string xcs_corner_code(TSide working_side, TCorner working_corner, bool reverse_row) {
    // Rows by face, columns by corner: left-bottom, right-bottom, right-top, left-top.
    static constexpr std::array<std::string_view, 7> rows = {"0231", "2310", "0231", "1023", "3102", "1320", "2013"};
    const auto corner = static_cast<std::size_t>(working_corner);
    auto row = static_cast<std::size_t>(working_side);
    // The range check runs before the switch to the seventh row. For example, side index 1 with
    // corner index 2 picks the third character of "2310", which is "1".
    if (row >= 6 || corner >= 4) return {};
    if (working_side == Side5 && reverse_row) row = 6;
    return std::string(1, rows[row][corner]);
}

std::string CXCS::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    start_build();
    write_header(*program);
    write_outline_groups(*program);
    write_drillings(*program);
    write_lines(*program);
    write_beziers(*program);
    write_arcs(*program);
    write_setup_groups(*program);
    return fMachiningParameters + fWorkpieceBox + fWorkPieceProbing + fWorks;
}

std::string CXCS::BuildReverseText(const ComPtr<IProgramCNC>& program) {
    start_build();
    write_header(*program);
    write_drillings(*program);
    // Only the header and the drillings are rebuilt, since only drillings go to the reverse
    // script.
    if (!f_reverse_separate || !f_was_work_on_side5) return {};
    return fMachiningParameters + fWorkpieceBox + fWorkPieceProbing + fWorksRevers;
}

void CXCS::start_build() {
    fMachiningParameters.clear();
    fWorkpieceBox.clear();
    fWorkPieceProbing.clear();
    fWorks.clear();
    fWorksRevers.clear();
    f_was_work_on_side5 = false;
    LoadXcsScheme(xcs_scheme_record);
    // Resetting the counter makes each build's labels start again at 1.
    fIncWorks = 0;
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();
}

void CXCS::write_header(IProgramCNC& program) {
    fMachiningParameters = scheme().esMachiningParameters;
    fWorkpieceBox =
        fill_template(scheme().esWorkpieceBox, {script_text(host_part_name(program)), xcs_number(plate_size.x),
                                                xcs_number(plate_size.y), xcs_number(plate_size.z)});
    fWorkPieceProbing = has_glued_end_work(ComPtr<IEntityCNC>(&program)) ? scheme().esWorkPieceProbing : std::string();
}

std::string CXCS::xcs_number(double value) const { return format_export_number(value, scheme().esFormatFloat); }

std::string CXCS::xcs_number_or(double value, const std::string& fallback) const {
    // A NaN value is replaced by the caller's fallback text rather than formatted.
    return std::isnan(value) ? fallback : xcs_number(value);
}

std::string CXCS::work_label(const std::string& name) {
    // The counter goes up before use, so the third label of a build, for a work named Hole, is
    // script_text("Hole") followed by "(3)".
    ++fIncWorks;
    return script_text(name) + "(" + rt::int_to_str(fIncWorks) + ")";
}

std::string CXCS::select_workplane(ILeafCNC& work) const {
    return fill_template(scheme().esSelectWorkplane, {workplane_name(work.get_workingSide())});
}

std::string CXCS::work_prologue(ILeafCNC& work) const {
    const TExportXcsScheme& s = scheme();
    return select_workplane(work) + s.esResetApproachStrategy + s.esResetRetractStrategy + s.esSetApproachStrategy +
           s.esSetRetractStrategy;
}

std::string CXCS::reference_position(ILeafCNC& work) const {
    if (!scheme().esUsePositionFromCorner) return {};
    const bool reverse_row = f_reverse_separate && work.get_side() == Side5;
    return fill_template(scheme().esSetReferencePosition,
                         {xcs_corner_code(work.get_workingSide(), work.get_workingCorner(), reverse_row)});
}

std::string CXCS::depth_attribute(double depth) const {
    if (std::isnan(depth)) return {};
    return "SetAttribute(\"DEPTH\", " + xcs_number(depth) + ");\r\n";
}

std::string CXCS::tool_name_or_minus_one(ILeafCNC& work) {
    const std::string name = work.get_tool().tool_name;
    // A work without a tool name gets "-1" in its template's tool argument.
    return name.empty() ? "-1" : script_text(name);
}

void CXCS::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CXCS::write_drill(IDrillCNC& drill) {
    // Drillings with a negative depth are left out, as are drillings that must be inherited but
    // are not.
    if (drill.get_depth() < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    const TExportXcsScheme& s = scheme();
    const bool stored_below = drill.get_side() == Side5;
    const bool to_reverse = f_reverse_separate && stored_below;
    std::string& target = to_reverse ? fWorksRevers : fWorks;
    // The reverse script sees the panel turned over: its face is the top.
    target += to_reverse ? fill_template(s.esSelectWorkplane, {"Top"}) : select_workplane(drill);

    float2 at;
    // With positions from a corner, the total point is projected onto the working face. Otherwise,
    // the origin point is used and some faces are mirrored against the plate: on Side5 with
    // plate_size.y of 600, an origin y of 100 gives 500.
    if (s.esUsePositionFromCorner) {
        const float3 t = drill.get_total_point();
        switch (drill.get_workingSide()) {
            case Side1:
            case Side3: at = {t.y, t.z}; break;
            case Side2:
            case Side4: at = {t.x, t.z}; break;
            default: at = {t.x, t.y}; break;
        }
    } else {
        const float3 o = drill.get_origin_point();
        switch (drill.get_workingSide()) {
            case Side1: at = {plate_size.y - o.y, o.z}; break;
            case Side2: at = {o.x, o.z}; break;
            case Side3: at = {o.y, o.z}; break;
            case Side4: at = {plate_size.x - o.x, o.z}; break;
            case Side5: at = {o.x, plate_size.y - o.y}; break;
            default: at = {o.x, o.y}; break;
        }
    }
    const std::string tool = tool_name_or_minus_one(drill);
    const std::string comment = script_text(drill.get_comment());
    target += reference_position(drill);
    // A through drilling gets the scheme's overcut length in place of a depth.
    if (drill.get_through())
        target += fill_template(s.esDrillThrough, {work_label(drill.get_name()), xcs_number(at.x), xcs_number(at.y),
                                                   xcs_number(drill.get_diameter()), s.esOvercutLength, comment, tool});
    else
        target +=
            fill_template(s.esDrill, {work_label(drill.get_name()), xcs_number(at.x), xcs_number(at.y),
                                      xcs_number(drill.get_depth()), xcs_number(drill.get_diameter()), comment, tool});
    // This is set for every drilling stored below, whether or not the reverse side is separate.
    // BuildReverseText reads it to decide whether to return a script.
    if (stored_below) f_was_work_on_side5 = true;
}

ComPtr<IExporter> new_xcs_exporter() { return make_object<CXCS>(); }
