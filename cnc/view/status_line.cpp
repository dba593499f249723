/*
 * Formats the two status texts of the editing window. viewer_status_text picks, for each axis,
 * either the pointer's or the plate's coordinate according to the view's face, and rounds it to a
 * whole number. plate_size_text prints the plate's three sizes to two places.
 */
#include "cnc/view/status_line.h"

#include "cnc/model/number_texts.h"
#include "platform/runtime/float_pattern.h"

namespace {

// The pattern "0" allows no decimal places.
std::string whole(double value) { return format_number_as(value, "0"); }

std::string coordinates(const std::string& lead, const std::string& x, const std::string& y, const std::string& z) {
    return lead + "x=" + x + " y=" + y + " z=" + z;
}

}  // namespace

std::string viewer_status_text(TViewFrom view, const float3& m, const float3& p) {
    switch (view) {
        // The front view alone has no leading space; it takes x and y from the pointer and z from
        // the plate's thickness.
        case vFront: return coordinates("", whole(m.x), whole(m.y), whole(p.z));
        case vLeft: return coordinates(" ", "0", whole(m.y), whole(m.z));
        case vDown: return coordinates(" ", whole(m.x), "0", whole(m.z));
        // The right view takes x from the plate, so the pointer's x is not used.
        case vRigth: return coordinates(" ", whole(p.x), whole(m.y), whole(m.z));
        case vUp: return coordinates(" ", whole(m.x), whole(p.y), whole(m.z));
        case vBack: return coordinates(" ", whole(m.x), whole(m.y), "0");
        // Any other view, such as vPerspective, gives an empty text.
        default: return {};
    }
}

std::string plate_size_text(const float3& plate) {
    const auto two_places = [](double value) { return rt::format_float("0.00", value); };
    return "LPX=" + two_places(plate.x) + "  LPY=" + two_places(plate.y) + "  LPZ=" + two_places(plate.z);
}
