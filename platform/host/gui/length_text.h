#pragma once
// Lengths as the window shows them: the host model's metres written in the host's length format
// (its unit, style and precision), so that a value off by a rounding error of the model's maths
// shows as the number it stands for.
#include <string>

#include "base/format_settings.h"
#include "base/vector_types.h"

namespace host {

// "600 x 720 x 18 mm".
std::string lengths_text(IFormatSettings& format, const float3& v);

}  // namespace host
