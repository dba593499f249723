/*
 * Builds the f4g text of a program and keeps its pieces on the object. BuildProgramText reloads
 * the scheme, empties the header, label and work buffers, then runs the write steps in a fixed
 * order, and text() joins the buffers into the main file. BuildReverseText builds nothing itself:
 * it joins the header and labels of that same build with the reverse buffer, so it always gives
 * the reverse side of the program built last.
 */
#include "cnc/formats/f4g_exporter.h"

#include "cnc/config/config.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/f4g_scheme.h"
#include "cnc/formats/f4g_templates.h"
#include "cnc/formats/host_part_name.h"
#include "cnc/formats/template_fill.h"
#include "cnc/model/export_numbers.h"
#include "cnc/model/program_globals.h"

namespace {

constexpr std::string_view crlf = "\r\n";

// Read from the settings on every call, so a change made between builds is seen by the next
// reverse text.
bool reverse_separate() { return GetConfig()->get_reverse_export_as_separate(); }

std::string f4g_number(double value) { return format_export_number(value, f4g_scheme_record.esFormatFloat); }

// Each section: its name, its records.
std::string section(std::string_view name, const std::string& records) {
    // The name and the records are joined by CR LF with no line end after the records; text() puts
    // one between sections.
    return std::string(name) + std::string(crlf) + records;
}

}  // namespace

// The scheme is loaded first because every write step reads f4g_scheme_record; the buffers are
// emptied because write_labels appends with +=, so a second build on the same object would
// otherwise carry the first build's labels.
std::string CF4G::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    LoadF4gScheme(f4g_scheme_record);
    fHeadDescUnitDims.clear();
    fLabel.clear();
    fWorks.clear();

    write_header(*program);
    write_labels(*program);
    write_drillings(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);
    write_square_nesting(*program);
    return text();
}

std::string CF4G::BuildReverseText(const ComPtr<IProgramCNC>&) { return text_rev(); }

std::string CF4G::text() const {
    const std::string line_end(crlf);
    return fHeadDescUnitDims + line_end + fLabel + line_end + section("TOP", fWorks.side[Side0]) + line_end +
           section("LEFT", fWorks.side[Side1]) + line_end + section("FRONT", fWorks.side[Side2]) + line_end +
           section("RIGHT", fWorks.side[Side3]) + line_end + section("BACK", fWorks.side[Side4]);
}

std::string CF4G::text_rev() const {
    if (!fWorks.has_reverse_program(reverse_separate())) return {};
    const std::string line_end(crlf);
    return fHeadDescUnitDims + line_end + fLabel + line_end + section("TOP", fWorks.revers);
}

void CF4G::write_header(IProgramCNC& program) {
    const TExportF4gScheme& s = f4g_scheme_record;
    fHeadDescUnitDims = "[version]\r\n" + s.esVersion + "[/version]\r\n[header]\r\n" +
                        fill_template(s.esHeader_l, {f4g_number(plate_size.x)}) +
                        fill_template(s.esHeader_h, {f4g_number(plate_size.y)}) +
                        fill_template(s.esHeader_t, {f4g_number(plate_size.z)}) + s.esHeader_isinch + s.esHeader_area +
                        s.esHeader_offsetx + s.esHeader_offsety + s.esHeader_offsetz + s.esHeader_rawxm +
                        s.esHeader_rawym + s.esHeader_rawzm + s.esHeader_rawxp + s.esHeader_rawyp + s.esHeader_rawzp +
                        s.esHeader_outfit + s.esHeader_microlinearfilter +
                        fill_template(s.esHeader_comment, {line_text(host_part_name(program))}) +
                        s.esHeader_sequenceorder + "[/header]";
}

// With esLabelCounter 2, labels 1 to 3 are written; a negative counter writes none, and any
// counter above 19 stops at the twentieth. Labels are expanded with the program but no work, and
// they keep their braces.
void CF4G::write_labels(IProgramCNC& program) {
    const TExportF4gScheme& s = f4g_scheme_record;
    // LabelCounter 0 is one label; there are twenty at the most.
    for (int i = 0; i <= s.esLabelCounter && i < static_cast<int>(s.esLabel.size()); ++i)
        fLabel += ExpandTemplateF4G(s.esLabel[static_cast<std::size_t>(i)], &program, nullptr, s, false);
}

ComPtr<IExporter> new_f4g_exporter() { return make_object<CF4G>(); }
