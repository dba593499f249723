/*
 * Builds an MPR program from three buffers: the head, an optional measuring macro, and the
 * per-face work buffers. BuildProgramText resets the contour counters and buffers, reloads the
 * scheme, then runs the writers in a fixed order, so contour numbers follow that order.
 * BuildReverseText reuses the head and the reverse buffer left by the last main build.
 */
#include "cnc/formats/mpr_exporter.h"

#include "cnc/config/config.h"
#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_milling_macros.h"
#include "cnc/formats/mpr_scheme.h"
#include "cnc/formats/template_fill.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/program_tree.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/date_time_text.h"

namespace {

constexpr std::string_view crlf = "\r\n";

bool reverse_separate() { return GetConfig()->get_reverse_export_as_separate(); }

// The local date and time as the user's settings write them: short date, a blank, long time.
std::string generate_time_text() {
    const rt::FormatSettings& format = rt::current_format_settings();
    // The pattern joins the user's short date and long time formats, so the text follows the
    // settings in force at the build.
    return rt::format_date_time(format.short_date_format + " " + format.long_time_format, rt::now());
}

std::string line(std::string_view text) { return std::string(text) + std::string(crlf); }

}  // namespace

std::string CMPR::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    f_kont_parent_nr = 0;
    f_kont_nr = 0;
    fKontury.clear();
    fHeadVarsStart.clear();
    fMessenMacro.clear();
    fWorks.clear();
    // The scheme is read before any writer runs, because every number and template below uses it;
    // a changed scheme file takes effect at the next build.
    LoadMprScheme(mpr_scheme_record);

    write_head(*program);
    if (has_glued_end_work(program)) write_messen_macro();
    write_drillings(*program);
    write_single_lines(*program);
    write_single_arcs(*program);
    write_single_beziers(*program);
    write_setup_groups(*program);
    write_outline_groups(*program);

    std::string text = fHeadVarsStart + fMessenMacro + fWorks.joined(reverse_separate());
    text += crlf;
    text += "!";
    // Only the element list is emptied here; fHeadVarsStart and fWorks are kept for
    // BuildReverseText.
    fKontury.clear();
    return text;
}

std::string CMPR::BuildReverseText(const ComPtr<IProgramCNC>&) {
    // The reverse program reuses the main build's head, so its sizes are those of the last main
    // build.
    if (!fWorks.has_reverse_program(reverse_separate())) return {};
    return fHeadVarsStart + fWorks.revers + std::string(crlf) + "!";
}

void CMPR::write_head(IProgramCNC& program) {
    const TExportMprScheme& s = mpr_scheme_record;
    const std::string length = mpr_number(plate_size.x);
    const std::string width = mpr_number(plate_size.y);
    const std::string thickness = mpr_number(plate_size.z);
    std::string& head = fHeadVarsStart;
    // Each of the three comment lines can be hidden by its own scheme flag; the lines sit between
    // backslashes, as MPR comments do.
    if (!s.esHide_Generated_in) head += line("\\Generated in Tarvik-CNC\\");
    if (!s.esHide_Project_name) head += line("\\Project name=" + mpr_text(program.get_name()) + "\\");
    if (!s.esHide_Generate_time) head += line("\\Generate time=" + generate_time_text() + "\\");

    head += line("[H");
    // These header templates are copied as they stand, in this order; only the size lines below
    // are filled with values.
    for (const std::string* copied :
         {&s.esHeadVERSION, &s.esHeadWW, &s.esHeadHP, &s.esHeadIN, &s.esHeadGX, &s.esHeadBFS, &s.esHeadGY,
          &s.esHeadGXY, &s.esHeadUP, &s.esHeadFM, &s.esHeadFW, &s.esHeadZS, &s.esHeadHS, &s.esHeadOP, &s.esHeadMAT,
          &s.esHeadDN, &s.esHeadINCH, &s.esHeadVIEW, &s.esHeadANZ, &s.esHeadBES, &s.esHeadENT})
        head += *copied;
    head += fill_template(s.esHead_BSX, {length}) + fill_template(s.esHead_BSY, {width}) +
            fill_template(s.esHead_BSZ, {thickness});
    head += s.esHead_FNX + s.esHead_FNY + s.esHead_RNX + s.esHead_RNY + s.esHead_RNZ;
    head += fill_template(s.esHead_RX, {length}) + fill_template(s.esHead_RY, {width});
    head += crlf;

    head += line("[001");
    head += fill_template(s.es001l, {length}) + s.es001KM_l + fill_template(s.es001w, {width}) + s.es001KM_w +
            fill_template(s.es001t, {thickness}) + s.es001KM_t;
    head += crlf;

    head += line("[K");
    for (const std::string* copied : {&s.esKor_00, &s.esKorNR, &s.esKorXP, &s.esKorXF, &s.esKorYP, &s.esKorYF,
                                      &s.esKorZP, &s.esKorZF, &s.esKorD1, &s.esKorKI, &s.esKorD2, &s.esKorMI})
        head += *copied;
    head += crlf;

    head += line("<100 \\WerkStck\\");
    head += s.es_100LA + s.es_100BR + s.es_100DI + s.es_100FNX + s.es_100FNY + s.es_100AX + s.es_100AY;
    head += crlf;
}

void CMPR::write_messen_macro() {
// MPR_MESSEN_KEYS lists the measuring keys, and each key expands to an append of that key's scheme
// text, so the macro follows the order of the list.
#define MPR_COPY_MESSEN(key, default_line) fMessenMacro += mpr_scheme_record.es##key;
    MPR_MESSEN_KEYS(MPR_COPY_MESSEN)
#undef MPR_COPY_MESSEN
    fMessenMacro += crlf;
}

ComPtr<IExporter> new_mpr_exporter() { return make_object<CMPR>(); }
