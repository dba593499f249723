/*
 * Formats console lines for the selected work. Each expression part is wrapped in single quotes
 * and reformatted when it reads as a number. Values go through format_number unquoted, in
 * parentheses when they are points. So label_expr_number("Depth: ", "LPZ", 18) gives "Depth:
 * 'LPZ'=" followed by format_number's text of 18, without the quotes some descriptions show.
 */
#include "cnc/model/console_texts.h"

#include "cnc/model/enum_texts.h"
#include "cnc/model/number_texts.h"
#include "platform/runtime/number_text.h"

// A text that fails to parse is kept exactly, so an expression such as "LPX/2" appears unchanged
// between the quotes.
std::string quote_value(const std::string& text) {
    double number = 0;
    const bool is_number = rt::try_str_to_float(text, number);
    return "'" + (is_number ? format_number(number) : text) + "'";
}

std::string float2_to_text(const float2& value) {
    return "(" + format_number(value.x) + ";" + format_number(value.y) + ")";
}

std::string float3_to_text(const float3& value) {
    return "(" + format_number(value.x) + ";" + format_number(value.y) + ";" + format_number(value.z) + ")";
}

std::string point2d_exp_to_text(const TPoint2DExp& value) {
    // Each coordinate is quoted on its own, so x "LPX" and y "LPY" give "('LPX';'LPY')".
    return "(" + quote_value(value.x) + ";" + quote_value(value.y) + ")";
}

std::string point3d_exp_to_text(const TPoint3DExp& value) {
    return "(" + quote_value(value.x) + ";" + quote_value(value.y) + ";" + quote_value(value.z) + ")";
}

// The enum texts also pass through quote_value, so any of them that read as a number are
// reformatted too.
std::string quoted_yes_no(bool value) { return quote_value(yes_no_text(value)); }
std::string quoted_side(TSide side) { return quote_value(side_text(side)); }
std::string quoted_speed_immersion(TSpeedImmersion speed) { return quote_value(speed_immersion_code(speed)); }

std::string label_text(const std::string& label, const std::string& text) { return label + quote_value(text); }
std::string label_yes_no(const std::string& label, bool value) { return label + quoted_yes_no(value); }
std::string label_correction(const std::string& label, TCorrection correction) {
    return label + quote_value(correction_text(correction));
}
std::string label_side(const std::string& label, TSide side) { return label + quoted_side(side); }
std::string label_speed_immersion(const std::string& label, TSpeedImmersion speed) {
    return label + quoted_speed_immersion(speed);
}
std::string label_float2(const std::string& label, const float2& value) { return label + float2_to_text(value); }
std::string label_float3(const std::string& label, const float3& value) { return label + float3_to_text(value); }

// The expression is quoted, and the yes/no value after "=" is quoted as well.
std::string label_expr_yes_no(const std::string& label, const std::string& expression, bool value) {
    return label + quote_value(expression) + "=" + quoted_yes_no(value);
}
// Unlike the yes/no form, the number after "=" carries no quotes.
std::string label_expr_integer(const std::string& label, const std::string& expression, int value) {
    return label + quote_value(expression) + "=" + format_number(value);
}
std::string label_expr_number(const std::string& label, const std::string& expression, double value) {
    return label + quote_value(expression) + "=" + format_number(value);
}
// The expression point is quoted per coordinate, while the value point follows "=" in unquoted
// parentheses.
std::string label_point2d(const std::string& label, const TPoint2DExp& expression, const float2& value) {
    return label + point2d_exp_to_text(expression) + "=" + float2_to_text(value);
}
std::string label_point3d(const std::string& label, const TPoint3DExp& expression, const float3& value) {
    return label + point3d_exp_to_text(expression) + "=" + float3_to_text(value);
}
