#pragma once
// Camera values and dimension offsets are stored as whole numbers of thousandths.
#include <string>
#include <string_view>

#include "base/vector_types.h"
#include "cnc/model/expression_point.h"

// round(value × 1000), halves to even: 1.2345 -> "1234", -0.5 -> "-500". "NAN", "INF" and
// "-INF" for values that are not finite, so they read back as themselves.
std::string to_thousandths_text(double value);
TPoint3DExp float3_to_thousandths_exp(const float3& value);

// The text read as a number with the current format settings, × 0.001; a text that is not a
// number raises EConvertError.
double from_thousandths_text(std::string_view text);
float3 thousandths_exp_to_float3(const TPoint3DExp& value);
