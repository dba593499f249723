/*
 * Builds the text of a TLF program as plain strings. A TLines buffer appends each line with CR LF,
 * and its pair call writes a key line followed by a value line, which every record and block below
 * is made of. The builder functions keep no state between calls. Each one returns a single record
 * or block. tlf_main_text and tlf_reverse_text take records already gathered by plane in
 * TTlfPlanes and frame them in the ENTITIES and WORKS sections.
 */
#include "cnc/formats/tlf_text.h"

#include <initializer_list>
#include <string_view>

#include "cnc/export/line_text.h"
#include "cnc/formats/tlf_numbers.h"

namespace {

// Every line written here ends with this pair, empty lines included; only the closing "EOF" goes
// without it.
constexpr std::string_view crlf = "\r\n";

// Appends lines, each followed by CR LF.
class TLines {
public:
    TLines& line(std::string_view text) {
        _text += text;
        _text += crlf;
        return *this;
    }
    TLines& lines(std::initializer_list<std::string_view> texts) {
        for (const std::string_view text : texts) line(text);
        return *this;
    }
    // A value that already ends in CR LF, as the scheme's speeds and orders do, leaves an empty
    // line after it.
    TLines& pair(std::string_view key, std::string_view value) { return line(key).line(value); }
    // Callable only on an rvalue, so the buffer is moved out once, as each builder below does with
    // std::move(out).text().
    std::string text() && { return std::move(_text); }

private:
    std::string _text;
};

// The lines every geometry record has after its number.
const std::initializer_list<std::string_view> links = {"LINKS", "1", "L", "2", "DIAM_UT", "0"};

// Opens a block with an empty line and its kind, then writes the shared pairs; the caller adds the
// block's own pairs and its closing line. ENT and ENTORIG both take the geometry record's number.
TLines block_head(std::string_view kind, const TTlfBlockHead& head) {
    TLines out;
    out.line("").line(kind);
    // The name goes through line_text so that a line break in it cannot split the value and shift
    // every key after it.
    out.pair("ENT", head.entity).pair("ENTORIG", head.entity).pair("DESCRIZIONE", line_text(head.name));
    out.pair("NUMUTENSILE", head.tool).pair("VELROTAZIONE", head.rotation).pair("VELENTRATA", head.insert_speed);
    out.pair("PROFLAVORAZIONE", head.depth).pair("PROFLAVORAZIONEEXPR", "");
    out.pair("ANGTILTING", "90").pair("ANGINDEX", "0").pair("ORDER", head.order).pair("SEQUENZA", "0");
    out.pair("SPESS", head.thickness).pair("ALT_CUFFIA", "0").pair("IDPEZZONESTING", "0").pair("ENABLEDEXPR", "");
    return out;
}

// One plane of the main text: its line, its records, an empty line.
void append_plane(std::string& text, int number, const std::string& records) {
    // Records end with CR LF, so the final one here leaves an empty line; a plane without records
    // becomes "PLANE n" followed by one empty line.
    text += "PLANE " + std::to_string(number);
    text += crlf;
    text += records;
    text += crlf;
}

// The planes of one section of the main text.
void append_main_planes(std::string& text, const TTlfPlanes& planes, bool reverse_separate) {
    // The file's planes 0 to 4 and 6 hold the same-numbered entries; the file's plane 5 is a bare
    // line with no records and no empty line.
    for (int k = 0; k <= 4; ++k) append_plane(text, k, planes.plane[k]);
    text += "PLANE 5";
    text += crlf;
    append_plane(text, 6, planes.plane[6]);
    text += "PLANE 7";
    text += crlf;
    // The reverse-face drillings in plane[5] follow "PLANE 7" only when they stay in the main
    // program; otherwise "PLANE 7" ends the section and those records come out through
    // tlf_reverse_text.
    if (!reverse_separate) {
        text += planes.plane[5];
        text += crlf;
    }
}

void append_reverse_planes(std::string& text, const std::string& records) {
    // All records go into plane 0; planes 1 to 7 are bare lines without an empty line after them.
    append_plane(text, 0, records);
    for (int k = 1; k <= 7; ++k) {
        text += "PLANE " + std::to_string(k);
        text += crlf;
    }
}

}  // namespace

// The plate's x, y and z become LUNG, LARG and ALT; coordinates pair a number with a reference
// letter, "I" or "F", in the same form as the literal "0 I" values.
std::string tlf_header(const float3& plate, const std::string& target) {
    const std::string l = tlf_number(plate.x), w = tlf_number(plate.y), t = tlf_number(plate.z);
    const std::string l_end = tlf_coordinate(plate.x, "F"), w_end = tlf_coordinate(plate.y, "F");
    const std::string w_start = tlf_coordinate(plate.y, "I");
    TLines out;
    // The target carries its own line end: one empty line comes from it, one from the header.
    out.pair("TARGET", target).line("");
    out.line("PARGEN").pair("LUNG", l).pair("LARG", w).pair("ALT", t);
    out.line("PIANO10").pair("ALT", "0").pair("ANG", "-90").pair("LUNG", l);
    out.line("P_START").pair("PSX", "0 I").pair("PSY", w_end);
    out.line("P_END").pair("PEX", l_end).pair("PEY", w_end);
    out.line("P1").pair("P1X", "0 I").pair("P1Y", w_end);
    out.line("P2").pair("P2X", l_end).pair("P2Y", w_end);
    out.line("P3").pair("P3X", "0 I").pair("P3Y", "0 I");
    out.line("P4").pair("P4X", l_end).pair("P4Y", "0 I");
    out.line("ORIG").pair("OX", "0 I").pair("OY", w_start);
    out.line("V1").pair("V1X", "0 I").pair("V1Y", "0 F");
    out.line("V2").pair("V2X", l_end).pair("V2Y", "0 F");
    out.line("V3").pair("V3X", "0 I").pair("V3Y", w_start);
    out.line("V4").pair("V4X", l_end).pair("V4Y", w_start);
    // These close PIANO10 and then PARGEN, which it is nested in, and then write an empty
    // PARAMETRICHE section between empty lines.
    out.lines({"\\PIANO10", "\\PARGEN", "", "PARAMETRICHE", "\\PARAMETRICHE", ""});
    return std::move(out).text();
}

// The radius uses tlf_full_precision, while the other numbers in these records use tlf_number.
std::string cir_record(int number, const std::string& x, const std::string& y, double radius) {
    TLines out;
    out.line("").line("CIR").pair("INDEX", std::to_string(number)).lines(links);
    out.pair("X", x).pair("Y", y).pair("XEXPR", "").pair("YEXPR", "");
    out.pair("R", tlf_full_precision(radius)).line("\\CIR");
    return std::move(out).text();
}

std::string lin_record(int number, const std::string& x1, const std::string& y1, const std::string& x2,
                       const std::string& y2) {
    TLines out;
    out.line("").line("LIN").pair("INDEX", std::to_string(number)).lines(links);
    out.pair("X1", x1).pair("Y1", y1).pair("X1EXPR", "").pair("Y1EXPR", "");
    out.pair("X2", x2).pair("Y2", y2).pair("X2EXPR", "").pair("Y2EXPR", "");
    out.pair("LUNG", "0").pair("ANG", "0").line("\\LIN");
    return std::move(out).text();
}

// Leaves the POL record open: vertex records follow with no empty line between them, and pol_close
// writes its end.
std::string pol_head(int number, const std::string& x, const std::string& y, double depth) {
    TLines out;
    out.line("").line("POL").pair("INDEX", std::to_string(number)).lines(links);
    out.pair("X", x).pair("Y", y).pair("Z", tlf_number(depth) + " 1");
    out.pair("XEXPR", "").pair("YEXPR", "").pair("ZEXPR", "");
    return std::move(out).text();
}

std::string vertex_record(const std::string& x, const std::string& y, double depth, const std::string& bulge) {
    TLines out;
    out.line("V").pair("X", x).pair("Y", y).pair("Z", tlf_number(depth) + " 1");
    out.pair("XEXPR", "").pair("YEXPR", "").pair("ZEXPR", "");
    out.pair("B", bulge).pair("REXPR", "").pair("PARTDEF ", "0").pair("S", "0").line("\\V");
    return std::move(out).text();
}

std::string pol_close() {
    TLines out;
    out.pair("C", "0").pair("P0DEF", "0").line("\\POL");
    return std::move(out).text();
}

std::string for_sing_block(const TTlfBlockHead& head, const std::string& diameter, const std::string& immersion,
                           const std::string& through) {
    TLines out = block_head("FOR_SING", head);
    out.pair("VELLAVORAZIONE", "0").pair("DIAMETRO", diameter).pair("OFFSET", "0").pair("OFFSETEXPR", "");
    out.pair("RALLFORO", immersion).pair("VELRALL", "1").pair("TOPDIST", "3").pair("BOTTOMDIST", "3");
    out.pair("TIPOPUNTA", through).line("\\FOR_SING");
    return std::move(out).text();
}

std::string fres_block(const TTlfBlockHead& head, const std::string& feed, const std::string& start_x,
                       const std::string& start_y, const std::string& compensation, const std::string& tool_radius) {
    TLines out = block_head("FRES", head);
    out.pair("VELFRESATURA", feed).pair("PUNTOPARTENZAX", start_x).pair("PUNTOPARTENZAY", start_y);
    out.line("NONGENERAQ").pair("VERSOPERC", "1").pair("RACCORDO", "0").pair("COMPENSAZ", compensation);
    out.pair("RAGGIOCOMP", tool_radius).pair("PROFPASSATA", "0").pair("SORMONTO", "0").pair("PROFINIZ", "0");
    out.pair("OUTPUT_COMPIL", "0").pair("ANG_DEFL", "0").pair("ISO", "").pair("PROFILO_UTE", "STANDARD");
    out.line("PROF_PASS_OTT").pair("RIFDELPROF", "0").pair("QMAGGIORATAZ", "0").pair("QAVVICINXY", "0");
    out.pair("TCHIUPRESS", "0").pair("PROFILATURA", "0").line("\\FRES");
    return std::move(out).text();
}

std::string taglio_block(const TTlfBlockHead& head, const std::string& feed, const std::string& cut_width,
                         const std::string& mode, const std::string& compensation) {
    TLines out = block_head("TAGLIO", head);
    out.pair("VELLAVORAZIONE", feed).pair("SPESSORE", cut_width).pair("SPESSOREEXPR", "").pair("MODO", mode);
    out.pair("ANG_LAMA", "0").pair("ANG_LAMAEXPR", "").pair("CORREZ_ANG_XY", "0").pair("CORREZ_ANG_XZ", "0");
    out.pair("DISCORD", "0").pair("ENABLED_ANG_LAMA", "1").pair("ENABLED_ANG_RIFFIN", "0");
    out.pair("COMPENSAZ", compensation).pair("RAGGIOCOMP", "2").pair("PROLTAGLIO", "0").line("\\TAGLIO");
    return std::move(out).text();
}

std::string tlf_main_text(const std::string& header, const TTlfPlanes& entities, const TTlfPlanes& works,
                          bool reverse_separate) {
    // tlf_header's text ends with an empty line, so "ENTITIES" follows it on a line of its own.
    std::string text = header;
    text += "ENTITIES";
    text += crlf;
    append_main_planes(text, entities, reverse_separate);
    text += "\\ENTITIES\r\nWORKS\r\n";
    append_main_planes(text, works, reverse_separate);
    text += "\\WORKS\r\nEOF";
    return text;
}

// Reads only the revers fields of both plane sets, so the sets that fed tlf_main_text with
// reverse_separate set can be passed here as they are.
std::string tlf_reverse_text(const std::string& header, const TTlfPlanes& entities, const TTlfPlanes& works) {
    std::string text = header;
    text += "ENTITIES";
    text += crlf;
    append_reverse_planes(text, entities.revers);
    text += "\\ENTITIES\r\nWORKS\r\n";
    append_reverse_planes(text, works.revers);
    text += "\\WORKS\r\nEOF";
    return text;
}
