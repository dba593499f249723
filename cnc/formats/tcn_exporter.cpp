/*
 * Builds a TCN main program in a fixed order. The scheme is reloaded and the per-build buffers are
 * cleared; the head is written, then each kind of work is walked and appended to its face buffer.
 * Finally the side blocks are joined and empty parameters are dropped. The reverse build reads
 * only what the last main build left in the head and reverse buffer, so it must follow that build.
 */
#include "cnc/formats/tcn_exporter.h"

#include <array>

#include "cnc/config/config.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/host_part_name.h"
#include "cnc/formats/tcn_numbers.h"
#include "cnc/formats/tcn_parameter_cleanup.h"
#include "cnc/formats/tcn_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/letter_folding.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/text_case.h"

namespace {

// Block lines end in CR LF, matching the templates.
constexpr std::string_view crlf = "\r\n";

// The face whose works each block holds, blocks 1 to 6.
constexpr std::array<TSide, 6> block_faces = {Side0, Side5, Side2, Side3, Side4, Side1};

// Example: block 2 with works "R\r\n" gives "SIDE#2{\r\nR\r\n}SIDE\r\n". Empty works still give an
// empty block.
std::string side_block(int block, const std::string& works) {
    std::string text = "SIDE#" + std::to_string(block) + "{";
    text += crlf;
    text += works;
    text += "}SIDE";
    text += crlf;
    return text;
}

// X and Y of a drilling in its face's frame, from its point measured from the plate origin.
float2 face_coordinates(TSide side, const float3& p) {
    // Faces 1 and 3 use Y and Z, faces 2 and 4 use X and Z, and the top and reverse faces use X
    // and Y.
    switch (side) {
        case Side1:
        case Side3: return {p.y, p.z};
        case Side2:
        case Side4: return {p.x, p.z};
        default: return {p.x, p.y};
    }
}

}  // namespace

// The scheme is loaded first because every write reads tcn_scheme_record. The buffers are cleared
// so a second build on the same object does not append to the first. The setting is read before
// write_drill uses it.
std::string CTCN::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    LoadTcnScheme(tcn_scheme_record);
    fHeadDescUnitDims.clear();
    fWorks.clear();
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();

    write_head(*program);
    write_drillings(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);
    // The cleanup runs over the whole text, head included.
    return drop_empty_parameters(assemble_sides());
}

// Only the setting is read again here; the head and the reverse works come from the last main
// build.
std::string CTCN::BuildReverseText(const ComPtr<IProgramCNC>&) {
    f_reverse_separate = GetConfig()->get_reverse_export_as_separate();
    // The reverse program is for the same machine: its records lose empty parameters as well.
    return drop_empty_parameters(assemble_reverse());
}

void CTCN::write_head(IProgramCNC& program) {
    fHeadDescUnitDims = tcn_scheme_record.esHead + "$=" + line_text(host_part_name(program)) + std::string(crlf) +
                        fill_template(tcn_scheme_record.esDims,
                                      {tcn_number(plate_size.x), tcn_number(plate_size.y), tcn_number(plate_size.z)});
}

void CTCN::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CTCN::write_drill(IDrillCNC& drill) {
    const double depth = drill.get_depth();
    // A drilling with negative depth is left out.
    if (depth < 0) return;
    // A drilling forced to be inherited but not actually inherited is left out.
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;

    const TSide side = drill.get_workingSide();
    const float3 point = drill.get_origin_point();
    float2 at = face_coordinates(side, point);
    std::string name = plain_letters(drill.get_name());
    const bool to_reverse_program = side == Side5 && f_reverse_separate;
    if (to_reverse_program) {
        // The reverse program sees the panel turned over about its width.
        name += "__REV__";
        // Mirrored across the width. Example: plate_size.x 600 and point.x 100 give x 500.
        at.x = plate_size.x - point.x;
    }
    const std::string record =
        fill_template(tcn_scheme_record.esDrill,
                      {name, line_text(rt::lower_case(drill.get_comment())), bool_code(drill.get_glueEndX()),
                       tcn_number(at.x), tcn_number(at.y), tcn_number(-depth), tcn_number(drill.get_diameter()),
                       bool_code(drill.get_through())});
    fWorks.of(side, f_reverse_separate) += record;
}

std::string CTCN::assemble_sides() const {
    std::string text = fHeadDescUnitDims;
    for (std::size_t i = 0; i < block_faces.size(); ++i) {
        // With a separate reverse program, block 2 is omitted entirely, so the main text has five
        // blocks.
        if (block_faces[i] == Side5 && f_reverse_separate) continue;
        text += side_block(static_cast<int>(i) + 1, fWorks.side[block_faces[i]]);
    }
    return text;
}

std::string CTCN::assemble_reverse() const {
    // No reverse drillings or no separate export gives an empty text, not just a head.
    if (!fWorks.has_reverse_program(f_reverse_separate)) return {};
    // The reverse program repeats the main head and puts its works in block 1.
    return fHeadDescUnitDims + side_block(1, fWorks.revers);
}

ComPtr<IExporter> new_tcn_exporter() { return make_object<CTCN>(); }
