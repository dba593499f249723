/*
 * Checks a veneer's values against the limits in the header. Each check returns a sentence for the
 * user, or an empty string when the value can stand. veneer_fault runs the name check, then
 * thickness, then surplus, and returns the first fault found.
 */
#include "bandedit/veneer_values.h"

#include <cmath>

#include "platform/runtime/float_text.h"
#include "platform/runtime/utf8.h"

std::string veneer_name_fault(const std::string& name) {
    // An empty name, or one made only of blanks and tabs, counts as no name.
    if (name.find_first_not_of(" \t") == std::string::npos) return "A veneer needs a name.";
    if (name.find_first_of("\r\n") != std::string::npos) return "A veneer's name must fit on one line.";
    // The length is counted in code points, the same unit storable_name cuts by.
    if (rt::code_point_count(name) > longest_veneer_name)
        return "A veneer's name may have at most " + rt::int_to_str(static_cast<std::int64_t>(longest_veneer_name)) +
               " characters.";
    if (!rt::is_valid_utf8(name)) return "A veneer's name must be text.";
    return {};
}

std::string veneer_length_fault(double metres, const std::string& what) {
    // Both bounds are inclusive, so 0 and 0.1 m pass; NaN and infinities fail the isfinite test.
    if (std::isfinite(metres) && metres >= 0 && metres <= largest_veneer_length) return {};
    return "A veneer's " + what + " must be from 0 to 100 mm.";
}

std::string veneer_fault(const TVeneer& veneer) {
    for (std::string fault : {veneer_name_fault(veneer.name), veneer_length_fault(veneer.thickness, "thickness"),
                              veneer_length_fault(veneer.surplus, "surplus")})
        if (!fault.empty()) return fault;
    return {};
}
