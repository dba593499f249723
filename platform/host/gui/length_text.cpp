/*
 * Writes a vector's three lengths in the host's length format, joined by " x ".
 */
#include "platform/host/gui/length_text.h"

namespace host {

namespace {
constexpr TFormatExponent length = 1;
}

std::string lengths_text(IFormatSettings& format, const float3& v) {
    return format.formatValue(v.x, false, length) + " x " + format.formatValue(v.y, false, length) + " x " +
           format.format(v.z, length);
}

}  // namespace host
