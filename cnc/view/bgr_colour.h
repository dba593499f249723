#pragma once
// Colours as the settings and forms store them: BGR integers (blue in the high byte, red in the
// low one). Converted once, where they enter the scene.
#include <cstdint>

#include "platform/scene/color.h"

scene::Color colour_from_bgr(int32_t bgr);
