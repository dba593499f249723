#pragma once
// The status lines of the editing window: the pointer position under the 3-D view (the
// coordinates the view's face fixes come from the plate, the others from the pointer,
// millimetres, whole), and the plate's size in the window's status bar.
#include <string>

#include "base/vector_types.h"
#include "cnc/model/model_enums.h"

std::string viewer_status_text(TViewFrom view, const float3& pointer, const float3& plate);

// "LPX=720.00  LPY=560.00  LPZ=18.00" in the process's number format.
std::string plate_size_text(const float3& plate);
