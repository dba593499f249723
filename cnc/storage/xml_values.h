#pragma once
// How the program XML writes and reads each kind of value. Every value is a child element
// with text; Boolean attributes are written only when they differ from their default.
//
// Reading is lenient: a missing element or attribute, an empty text and the marker
// "~_N_a_N_~" give the default (empty text, false, 0 unless stated). A text that is not a
// value of the asked kind raises EConvertError.
#include <cstdint>
#include <string>
#include <string_view>

#include <pugixml.hpp>

#include "base/vector_types.h"
#include "cnc/model/expression_point.h"

inline constexpr std::string_view xml_nan_marker = "~_N_a_N_~";

// The value rounded to thousandths (halves to even) in the shortest general form with the
// current decimal separator: 12.3456 -> "12.346"; NaN -> "0".
std::string xml_number_text(double value);

// Writing. Each appends one child element to parent and returns it.
pugi::xml_node add_text_element(pugi::xml_node parent, const char* name, std::string_view text);
pugi::xml_node add_number_element(pugi::xml_node parent, const char* name, double value);
pugi::xml_node add_int_element(pugi::xml_node parent, const char* name, int64_t value);
pugi::xml_node add_bool_element(pugi::xml_node parent, const char* name, bool value);
// The evaluated number as text and the expression in the attribute "expression"; an empty
// expression gives "0" and no attribute.
pugi::xml_node add_expression_value(pugi::xml_node parent, const char* name, const std::string& expression,
                                    double value);
pugi::xml_node add_point2d(pugi::xml_node parent, const char* name, const TPoint2DExp& expression,
                           const float2& value);
pugi::xml_node add_point3d(pugi::xml_node parent, const char* name, const TPoint3DExp& expression,
                           const float3& value);
// Children "x", "y", "z" in whole thousandths (metres written as millimetres).
pugi::xml_node add_view_values(pugi::xml_node parent, const char* name, const float3& value);
void set_bool_attribute(pugi::xml_node node, const char* name, bool value, bool default_value);

// Reading the text of one element.
int32_t int_value(pugi::xml_node node, int32_t default_value = 0);
bool bool_value(pugi::xml_node node, bool default_value = false);
// Children "x", "y", "z" in whole thousandths; an empty or missing text raises EConvertError.
float3 view_values(pugi::xml_node node);

// Reading from the child element `name` of parent.
std::string read_text(pugi::xml_node parent, const char* name);
int32_t read_int(pugi::xml_node parent, const char* name, int32_t default_value = 0);
bool read_bool(pugi::xml_node parent, const char* name, bool default_value = false);
bool read_bool_attribute(pugi::xml_node node, const char* name, bool default_value);
// The attribute "expression" of the child; the number beside it is not read.
std::string read_expression(pugi::xml_node parent, const char* name);
TPoint2DExp read_point2d(pugi::xml_node parent, const char* name);
TPoint3DExp read_point3d(pugi::xml_node parent, const char* name);
// Whole thousandths back to the value; an empty or missing text raises EConvertError.
double read_view_value(pugi::xml_node parent, const char* name);
float3 read_view_values(pugi::xml_node parent, const char* name);
