#pragma once
// The pointer position under the 3-D view, as its status line shows it: the coordinates the
// view's face fixes come from the plate, the others from the pointer (millimetres, whole).
#include <string>

#include "base/vector_types.h"
#include "cnc/model/model_enums.h"

std::string viewer_status_text(TViewFrom view, const float3& pointer, const float3& plate);
