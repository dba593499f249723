#include "cnc/storage/xml_values.h"

#include <cmath>

#include "cnc/model/thousandths_text.h"
#include "cnc/storage/boolean_text.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/number_text.h"

namespace {

// The stored text, with the NaN marker read as no value.
std::string_view value_text(pugi::xml_text text) {
    std::string_view s = text.get();
    return s == xml_nan_marker ? std::string_view() : s;
}

std::string_view child_text(pugi::xml_node parent, const char* name) { return value_text(parent.child(name).text()); }

bool parse_bool(std::string_view s, bool default_value) {
    if (s.empty()) return default_value;
    if (const auto value = try_boolean_text(s)) return *value;
    throw EConvertError("'" + std::string(s) + "' is not a valid boolean value");
}

}  // namespace

std::string xml_number_text(double value) {
    if (std::isnan(value)) return "0";
    const double thousandths = value * 1000;
    if (!std::isfinite(thousandths) || std::fabs(thousandths) >= 9223372036854775808.0) return rt::float_to_str(value);
    return rt::float_to_str(static_cast<double>(rt::round_half_even(thousandths)) / 1000);
}

pugi::xml_node add_text_element(pugi::xml_node parent, const char* name, std::string_view text) {
    pugi::xml_node node = parent.append_child(name);
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.data(), text.size());
    return node;
}

pugi::xml_node add_number_element(pugi::xml_node parent, const char* name, double value) {
    return add_text_element(parent, name, xml_number_text(value));
}

pugi::xml_node add_int_element(pugi::xml_node parent, const char* name, int64_t value) {
    return add_text_element(parent, name, rt::int_to_str(value));
}

pugi::xml_node add_bool_element(pugi::xml_node parent, const char* name, bool value) {
    return add_text_element(parent, name, value ? "true" : "false");
}

pugi::xml_node add_expression_value(pugi::xml_node parent, const char* name, const std::string& expression,
                                    double value) {
    if (expression.empty()) return add_text_element(parent, name, "0");
    pugi::xml_node node = add_number_element(parent, name, value);
    node.append_attribute("expression").set_value(expression.c_str());
    return node;
}

pugi::xml_node add_point2d(pugi::xml_node parent, const char* name, const TPoint2DExp& expression,
                           const float2& value) {
    pugi::xml_node node = parent.append_child(name);
    add_expression_value(node, "x", expression.x, value.x);
    add_expression_value(node, "y", expression.y, value.y);
    return node;
}

pugi::xml_node add_point3d(pugi::xml_node parent, const char* name, const TPoint3DExp& expression,
                           const float3& value) {
    pugi::xml_node node = parent.append_child(name);
    add_expression_value(node, "x", expression.x, value.x);
    add_expression_value(node, "y", expression.y, value.y);
    add_expression_value(node, "z", expression.z, value.z);
    return node;
}

pugi::xml_node add_view_values(pugi::xml_node parent, const char* name, const float3& value) {
    pugi::xml_node node = parent.append_child(name);
    add_text_element(node, "x", to_thousandths_text(value.x));
    add_text_element(node, "y", to_thousandths_text(value.y));
    add_text_element(node, "z", to_thousandths_text(value.z));
    return node;
}

void set_bool_attribute(pugi::xml_node node, const char* name, bool value, bool default_value) {
    if (value != default_value) node.append_attribute(name).set_value(value ? "true" : "false");
}

std::string read_text(pugi::xml_node parent, const char* name) { return std::string(child_text(parent, name)); }

int32_t read_int(pugi::xml_node parent, const char* name, int32_t default_value) {
    return int_value(parent.child(name), default_value);
}

int32_t int_value(pugi::xml_node node, int32_t default_value) {
    const std::string_view s = value_text(node.text());
    if (s.empty()) return default_value;
    int64_t n = 0;
    if (!rt::try_str_to_int(s, n)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return rt::clamp_to_int32(n);
}

bool read_bool(pugi::xml_node parent, const char* name, bool default_value) {
    return parse_bool(child_text(parent, name), default_value);
}

bool bool_value(pugi::xml_node node, bool default_value) { return parse_bool(value_text(node.text()), default_value); }

bool read_bool_attribute(pugi::xml_node node, const char* name, bool default_value) {
    std::string_view s = node.attribute(name).value();
    return parse_bool(s == xml_nan_marker ? std::string_view() : s, default_value);
}

std::string read_expression(pugi::xml_node parent, const char* name) {
    std::string_view s = parent.child(name).attribute("expression").value();
    return s == xml_nan_marker ? std::string() : std::string(s);
}

TPoint2DExp read_point2d(pugi::xml_node parent, const char* name) {
    const pugi::xml_node node = parent.child(name);
    return {read_expression(node, "x"), read_expression(node, "y")};
}

TPoint3DExp read_point3d(pugi::xml_node parent, const char* name) {
    const pugi::xml_node node = parent.child(name);
    return {read_expression(node, "x"), read_expression(node, "y"), read_expression(node, "z")};
}

double read_view_value(pugi::xml_node parent, const char* name) {
    const std::string_view s = parent.child(name).text().get();
    if (s == xml_nan_marker) return std::nan("");
    return from_thousandths_text(s);
}

float3 read_view_values(pugi::xml_node parent, const char* name) { return view_values(parent.child(name)); }

float3 view_values(pugi::xml_node node) {
    return {read_view_value(node, "x"), read_view_value(node, "y"), read_view_value(node, "z")};
}
