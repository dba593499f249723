#include "platform/host/gui/length_text.h"

#include "platform/runtime/float_text.h"

namespace host {

std::string millimetres(double metres) {
    static const rt::FormatSettings dot;
    return rt::float_to_str(metres * 1000, dot);
}

std::string millimetres(const float3& v) { return millimetres(v.x) + " x " + millimetres(v.y) + " x " + millimetres(v.z); }

}  // namespace host
