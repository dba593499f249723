/*
 * Formats the values of FMC records: numbers use the float pattern of the loaded scheme, and the
 * file also gives corner codes and comment lines.
 */
#include "cnc/formats/fmc_numbers.h"

#include <cmath>

#include "cnc/export/line_text.h"
#include "cnc/formats/fmc_scheme.h"
#include "cnc/model/export_numbers.h"

std::string fmc_number(double value) { return format_export_number(value, fmc_scheme_record.esFormatFloat); }

std::string fmc_speed(double value) { return std::isnan(value) ? std::string() : fmc_number(value); }

std::string fmc_corner_code(TCorner corner) {
    switch (corner) {
        case aRB: return "2";
        case aRT: return "22";
        case aLT: return "20";
        // aLB and any corner not listed give "0".
        default: return "0";
    }
}

std::string fmc_comment_line(IEntityCNC& entity) {
    return ";; " + line_text(entity.get_name()) + " / " + line_text(entity.get_comment()) + "\r\n";
}
