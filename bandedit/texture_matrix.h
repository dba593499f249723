#pragma once
// A block's texture matrix taken apart into the turn of its grain.
#include "base/float4x4.h"
#include "base/vector_types.h"

struct TTextureTransform {
    double angle = 0;  // radians, in [0, 2 pi)
    double scale_x = 1;
    double scale_y = 1;
    bool mirrored = false;
    float2 translation;
};

// Raises EZeroDivide when a row length gives no finite scale.
TTextureTransform decompose_texture_matrix(const float4x4& matrix);
