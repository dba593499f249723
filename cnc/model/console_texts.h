#pragma once
// The lines with which the console describes the selected work: an expression in single quotes
// and the value it evaluates to ("Depth: 'LPZ'='18'"). Labels are passed unchanged, with their
// own separator; numbers go through format_number.
#include <string>

#include "base/vector_types.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"

// "'" + text + "'", where a text that reads as a number (current format settings) is shown as
// format_number gives it: "10.000" -> "'10'", "LPZ-2" -> "'LPZ-2'".
std::string quote_value(const std::string& text);

std::string float2_to_text(const float2& value);  // "(x;y)"
std::string float3_to_text(const float3& value);  // "(x;y;z)"
std::string point2d_exp_to_text(const TPoint2DExp& value);  // "('x';'y')"
std::string point3d_exp_to_text(const TPoint3DExp& value);  // "('x';'y';'z')"

std::string quoted_yes_no(bool value);
std::string quoted_side(TSide side);
std::string quoted_speed_immersion(TSpeedImmersion speed);

std::string label_text(const std::string& label, const std::string& text);
std::string label_yes_no(const std::string& label, bool value);
std::string label_correction(const std::string& label, TCorrection correction);
std::string label_side(const std::string& label, TSide side);
std::string label_speed_immersion(const std::string& label, TSpeedImmersion speed);
std::string label_float2(const std::string& label, const float2& value);
std::string label_float3(const std::string& label, const float3& value);

// label + quoted expression + "=" + its value.
std::string label_expr_yes_no(const std::string& label, const std::string& expression, bool value);
std::string label_expr_integer(const std::string& label, const std::string& expression, int value);
std::string label_expr_number(const std::string& label, const std::string& expression, double value);
std::string label_point2d(const std::string& label, const TPoint2DExp& expression, const float2& value);
std::string label_point3d(const std::string& label, const TPoint3DExp& expression, const float3& value);
