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
#include "cnc/storage/xml_text_writer.h"

inline constexpr std::string_view xml_nan_marker = "~_N_a_N_~";

// The value rounded to thousandths (halves to even) in the shortest general form with the
// current decimal separator: 12.3456 -> "12.346"; NaN -> "0".
std::string xml_number_text(double value);

// Writing. Each writes one element into the element open in the writer.
void number_element(XmlTextWriter& out, std::string_view name, double value);
void int_element(XmlTextWriter& out, std::string_view name, int64_t value);
void bool_element(XmlTextWriter& out, std::string_view name, bool value);
// The evaluated number as text and the expression in the attribute "expression"; an empty
// expression gives "0" and no attribute.
void expression_element(XmlTextWriter& out, std::string_view name, const std::string& expression, double value);
void point2d_element(XmlTextWriter& out, std::string_view name, const TPoint2DExp& expression, const float2& value);
void point3d_element(XmlTextWriter& out, std::string_view name, const TPoint3DExp& expression, const float3& value);
// Children "x", "y", "z" in whole thousandths (metres written as millimetres).
void view_values_element(XmlTextWriter& out, std::string_view name, const float3& value);
// An attribute of the element just opened, written only when it differs from its default.
void bool_attribute(XmlTextWriter& out, std::string_view name, bool value, bool default_value);

// Reading the text of one element: of pugixml's nodes or of a plain parse's.
template <class Node>
std::string text_value(Node node);
// The same where it stands in the parsed document, for as long as the document lives.
template <class Node>
std::string_view text_view(Node node);
template <class Node>
int32_t int_value(Node node, int32_t default_value = 0);
template <class Node>
bool bool_value(Node node, bool default_value = false);
// The attribute "expression"; the number beside it is not read.
template <class Node>
std::string expression_value(Node node);
template <class Node>
TPoint2DExp point2d_value(Node node);
template <class Node>
TPoint3DExp point3d_value(Node node);
// Whole thousandths back to the value; an empty or missing text raises EConvertError.
template <class Node>
double view_value(Node node);
// Children "x", "y", "z" in whole thousandths; an empty or missing text raises EConvertError.
template <class Node>
float3 view_values(Node node);

template <class Attribute>
bool bool_attribute_value(Attribute attribute, bool default_value);
template <class Node>
bool read_bool_attribute(Node node, const char* name, bool default_value);

// Reading from the child element `name` of parent: a pugi::xml_node, or an ElementValues where
// many values are read from one element (by names it looks up when the reader is compiled).
template <class Parent>
struct child_name {
    using type = const char*;
};
template <class Parent>
    requires requires { typename Parent::Name; }
struct child_name<Parent> {
    using type = typename Parent::Name;
};
template <class Parent>
using child_name_t = typename child_name<Parent>::type;

template <class Parent>
std::string read_text(const Parent& parent, child_name_t<Parent> name) {
    return text_value(parent.child(name));
}
template <class Parent>
int32_t read_int(const Parent& parent, child_name_t<Parent> name, int32_t default_value = 0) {
    return int_value(parent.child(name), default_value);
}
template <class Parent>
bool read_bool(const Parent& parent, child_name_t<Parent> name, bool default_value = false) {
    return bool_value(parent.child(name), default_value);
}
template <class Parent>
std::string read_expression(const Parent& parent, child_name_t<Parent> name) {
    return expression_value(parent.child(name));
}
template <class Parent>
TPoint2DExp read_point2d(const Parent& parent, child_name_t<Parent> name) {
    return point2d_value(parent.child(name));
}
template <class Parent>
TPoint3DExp read_point3d(const Parent& parent, child_name_t<Parent> name) {
    return point3d_value(parent.child(name));
}
template <class Parent>
double read_view_value(const Parent& parent, child_name_t<Parent> name) {
    return view_value(parent.child(name));
}
template <class Parent>
float3 read_view_values(const Parent& parent, child_name_t<Parent> name) {
    return view_values(parent.child(name));
}
