/*
 * Turns model values into the strings that fill HOP templates: numbers by the scheme's float
 * pattern, and corners, edges and drilling kinds as fixed codes. Only hop_number and
 * hop_optional_number read shared state, the pattern in hop_scheme_record, so they follow whatever
 * the last LoadHopScheme put there.
 */
#include "cnc/formats/hop_codes.h"

#include <cmath>

#include "cnc/export/line_text.h"
#include "cnc/formats/hop_scheme.h"
#include "cnc/model/export_numbers.h"

std::string hop_text(std::string_view text) { return line_text(text, "'"); }

std::string hop_number(double value) { return format_export_number(value, hop_scheme_record.esFormatFloat); }

std::string hop_optional_number(double value) { return std::isnan(value) ? std::string() : hop_number(value); }

std::string hop_corner_code(TCorner corner) {
    switch (corner) {
        case aLB: return "1";
        case aRB: return "3";
        case aRT: return "5";
        case aLT: return "7";
    }
    // A corner value outside the four cases gives an empty code, which leaves that template field
    // blank.
    return {};
}

std::string hop_mirrored_corner_code(TCorner corner) {
    switch (corner) {
        case aLB: return hop_corner_code(aRB);
        case aRB: return hop_corner_code(aLB);
        case aRT: return hop_corner_code(aLT);
        case aLT: return hop_corner_code(aRT);
    }
    return {};
}

std::string hop_drilling_kind(const TTool& tool, bool through) {
    if (!tool.tool_param01.empty()) return tool.tool_param01;
    return through ? "20" : "10";
}

std::string hop_edge_angle(TSide side) {
    switch (side) {
        case Side1: return "0";
        case Side2: return "90";
        case Side3: return "180";
        case Side4: return "270";
        default: return {};
    }
}

std::string hop_x_side_code(TCorner corner) { return corner == aRB || corner == aRT ? "3" : "1"; }

std::string hop_y_side_code(TCorner corner) { return corner == aRT || corner == aLT ? "5" : "1"; }
