/*
 * Writes a program's values as XML elements through XmlTextWriter and reads them back from either
 * a pugixml node or a PlainXmlNode. Numbers are written rounded to thousandths with the current
 * decimal separator. A direct digit path is used when the value fits fifteen digits, and
 * rt::float_to_str otherwise. A formula goes in an expression attribute, with its computed number
 * as the element's text. Readers take the NaN marker as no value and fall back to a default,
 * throwing EConvertError for text they cannot convert.
 */
#include "cnc/storage/xml_values.h"

#include <charconv>
#include <cmath>
#include <type_traits>

#include "cnc/model/thousandths_text.h"
#include "cnc/storage/boolean_text.h"
#include "cnc/storage/first_children.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/number_text.h"

namespace {

// The stored text of a value element, with the NaN marker read as no value. child_value finds
// the same first text as text() in a parsed document, in one call instead of three.
std::string_view value_text(const char* text) {
    std::string_view s = text;
    // The marker comes back empty like an empty text, so callers test a single case.
    return s == xml_nan_marker ? std::string_view() : s;
}
template <class Node>
std::string_view value_text(Node node) {
    return value_text(node.child_value());
}

// A decimal of one to nine digits, with or without a minus, as the writer writes enumerations
// and indexes: read where it stands, without measuring the text first. False for anything else.
bool plain_int(const char* text, int32_t& value) {
    const bool negative = *text == '-';
    const char* p = text + (negative ? 1 : 0);
    int32_t n = 0;
    int digits = 0;
    // Nine digits at most keep n below 10^9, inside int32_t; a tenth returns false and leaves the
    // text to the general parse. Example: "-12" gives 12, then -12, while "-" alone or "12a" fails
    // the end test.
    for (; *p >= '0' && *p <= '9'; ++p, ++digits) {
        if (digits == 9) return false;
        n = n * 10 + (*p - '0');
    }
    if (*p != 0 || digits == 0) return false;
    value = negative ? -n : n;
    return true;
}

bool parse_bool(std::string_view s, bool default_value) {
    // An empty text, the NaN marker among them, takes the default; a text that try_boolean_text
    // does not accept throws.
    if (s.empty()) return default_value;
    if (const auto value = try_boolean_text(s)) return *value;
    throw EConvertError("'" + std::string(s) + "' is not a valid boolean value");
}

// The text of a number rounded to thousandths, written at `out`, which has room for 24 characters
// and the separator; its end, or nil for a value outside the fixed-point form (nothing written).
char* thousandths_chars(double value, std::string_view separator, char* out) {
    // NaN is written as "0", so it never reaches the integer conversion.
    if (std::isnan(value)) {
        *out = '0';
        return out + 1;
    }
    const double thousandths = value * 1000;
    // The bound is 2^63: past it the thousandths would not fit int64_t, and the caller falls back
    // to the general text.
    if (!std::isfinite(thousandths) || std::fabs(thousandths) >= 9223372036854775808.0) return nullptr;
    const int64_t n = rt::round_half_even(thousandths);
    // Up to 15 digits, n / 1000 is the shortest text of its double, so its digits are n's own:
    // the general float text is not needed to find them.
    constexpr int64_t fifteen_digits = 1000000000000000;
    if (n <= -fifteen_digits || n >= fifteen_digits) return nullptr;
    const uint64_t magnitude = n < 0 ? static_cast<uint64_t>(-n) : static_cast<uint64_t>(n);
    char* p = out;
    if (n < 0) *p++ = '-';
    // At most twelve integer digits follow a minus, so 16 characters plus the separator is the
    // most written. Example: 1.2345 becomes 1234.5 thousandths, rounds to 1234, and writes 1, the
    // separator, then 2, 3, 4.
    p = std::to_chars(p, p + 20, magnitude / 1000).ptr;
    if (uint64_t fraction = magnitude % 1000; fraction != 0) {
        // Trailing zeros of the fraction are dropped: 2050 thousandths give 2, the separator, 0,
        // 5; 2500 give 2, the separator, 5; 2000 give just 2.
        for (char c : separator) *p++ = c;
        *p++ = static_cast<char>('0' + fraction / 100);
        fraction %= 100;
        if (fraction != 0) *p++ = static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) *p++ = static_cast<char>('0' + fraction % 10);
    }
    return p;
}

// A number's text without a string for it: most values are written this way.
class NumberText {
public:
    explicit NumberText(double value) {
        const std::string& separator = rt::current_format_settings().decimal_separator;
        // A separator of up to 8 characters keeps the fast path's at most 24 characters within the
        // 32-byte buffer; a longer one, or a value outside the fixed-point form, goes to
        // xml_number_text.
        char* end = separator.size() <= 8 ? thousandths_chars(value, separator, _buffer) : nullptr;
        if (end) {
            _text = std::string_view(_buffer, static_cast<std::size_t>(end - _buffer));
        } else {
            _fallback = xml_number_text(value);
            _text = _fallback;
        }
    }
    // The view points into _buffer or _fallback, so it holds only while this object lives; the
    // writers below use it within one full expression.
    std::string_view text() const { return _text; }

private:
    char _buffer[32];
    std::string_view _text;
    std::string _fallback;
};

}  // namespace

std::string xml_number_text(double value) {
    const std::string& separator = rt::current_format_settings().decimal_separator;
    // 24 characters plus the separator is the room thousandths_chars counts on; the text is then
    // cut to what it wrote.
    std::string text(24 + separator.size(), '\0');
    if (char* end = thousandths_chars(value, separator, text.data())) {
        text.resize(static_cast<std::size_t>(end - text.data()));
        return text;
    }
    const double thousandths = value * 1000;
    // Outside the int64 range the value is printed unrounded; otherwise it is rounded to
    // thousandths first, as the fast path rounds.
    if (!std::isfinite(thousandths) || std::fabs(thousandths) >= 9223372036854775808.0) return rt::float_to_str(value);
    return rt::float_to_str(static_cast<double>(rt::round_half_even(thousandths)) / 1000);
}

void number_element(XmlTextWriter& out, std::string_view name, double value) {
    // The NumberText temporary lives until text_element returns, which keeps the view it hands
    // over valid.
    out.text_element(name, NumberText(value).text());
}

void int_element(XmlTextWriter& out, std::string_view name, int64_t value) {
    // 24 characters hold any int64_t: 19 digits and a minus.
    char buffer[24];
    const char* end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.text_element(name, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

void bool_element(XmlTextWriter& out, std::string_view name, bool value) {
    out.text_element(name, value ? std::string_view("true") : std::string_view("false"));
}

void expression_element(XmlTextWriter& out, std::string_view name, const std::string& expression, double value) {
    // An empty expression is written as a plain 0 without the expression attribute, and so reads
    // back with no expression.
    if (expression.empty()) return out.text_element(name, "0");
    out.text_element(name, "expression", expression, NumberText(value).text());
}

void point2d_element(XmlTextWriter& out, std::string_view name, const TPoint2DExp& expression, const float2& value) {
    out.open(name);
    expression_element(out, "x", expression.x, value.x);
    expression_element(out, "y", expression.y, value.y);
    out.close();
}

void point3d_element(XmlTextWriter& out, std::string_view name, const TPoint3DExp& expression, const float3& value) {
    out.open(name);
    expression_element(out, "x", expression.x, value.x);
    expression_element(out, "y", expression.y, value.y);
    expression_element(out, "z", expression.z, value.z);
    out.close();
}

void view_values_element(XmlTextWriter& out, std::string_view name, const float3& value) {
    out.open(name);
    // View values carry no formula, only the number as to_thousandths_text gives it.
    out.text_element("x", to_thousandths_text(value.x));
    out.text_element("y", to_thousandths_text(value.y));
    out.text_element("z", to_thousandths_text(value.z));
    out.close();
}

void bool_attribute(XmlTextWriter& out, std::string_view name, bool value, bool default_value) {
    // Only a value other than the default is written, so a reader given the same default gets it
    // back from an empty attribute text.
    if (value != default_value) out.attribute(name, value ? "true" : "false");
}

template <class Node>
std::string text_value(Node node) { return std::string(value_text(node)); }
template <class Node>
std::string_view text_view(Node node) { return value_text(node); }

template <class Node>
int32_t int_value(Node node, int32_t default_value) {
    const char* text = node.child_value();
    // Most integers take the plain path. Anything else, such as a tenth digit or a plus sign, goes
    // through the marker check and rt::try_str_to_int, and the result is passed through
    // rt::clamp_to_int32.
    if (int32_t plain = 0; plain_int(text, plain)) return plain;
    const std::string_view s = value_text(text);
    if (s.empty()) return default_value;
    int64_t n = 0;
    if (!rt::try_str_to_int(s, n)) throw EConvertError("'" + std::string(s) + "' is not a valid integer value");
    return rt::clamp_to_int32(n);
}

template <class Node>
bool bool_value(Node node, bool default_value) {
    const char* text = node.child_value();
    // The exact texts bool_element writes are matched first, before parse_bool's general rules.
    if (same_text(text, "false")) return false;
    if (same_text(text, "true")) return true;
    return parse_bool(value_text(text), default_value);
}

template <class Attribute>
bool bool_attribute_value(Attribute attribute, bool default_value) {
    std::string_view s = attribute.value();
    return parse_bool(s == xml_nan_marker ? std::string_view() : s, default_value);
}

template <class Node>
bool read_bool_attribute(Node node, const char* name, bool default_value) {
    return bool_attribute_value(first_attribute_named(node, name), default_value);
}

template <class Node>
std::string expression_value(Node node) {
    // An empty node has no attributes: its walk ends at once.
    const auto attribute = [node] {
        if constexpr (std::is_same_v<Node, PlainXmlNode>) {
            // For PlainXmlNode the name is a PlainName built at compile time rather than on each
            // call.
            static constexpr PlainName expression("expression");
            return first_attribute_named(node, expression);
        } else {
            return first_attribute_named(node, "expression");
        }
    }();
    std::string_view s = attribute.value();
    return s == xml_nan_marker ? std::string() : std::string(s);
}

// The names of a point's parts.
constexpr NameList xy_names({"x", "y"});
constexpr NameList xyz_names({"x", "y", "z"});

template <class Node>
TPoint2DExp point2d_value(Node node) {
    // Only the expression attributes are read; the numbers written as the elements' texts are not.
    const auto [x, y] = first_children(node, xy_names);
    return {expression_value(x), expression_value(y)};
}

template <class Node>
TPoint3DExp point3d_value(Node node) {
    const auto [x, y, z] = first_children(node, xyz_names);
    return {expression_value(x), expression_value(y), expression_value(z)};
}

template <class Node>
double view_value(Node node) {
    const std::string_view s = node.text().get();
    // Here the marker reads as NaN rather than as empty, since a view value is a number.
    if (s == xml_nan_marker) return std::nan("");
    return from_thousandths_text(s);
}

template <class Node>
float3 view_values(Node node) {
    const auto [x, y, z] = first_children(node, xyz_names);
    return {view_value(x), view_value(y), view_value(z)};
}

// The readers for both kinds of nodes.
#define MP_XML_VALUE_READERS(Node, Attribute)                                   \
    template std::string text_value(Node);                                   \
    template std::string_view text_view(Node);                               \
    template int32_t int_value(Node, int32_t);                               \
    template bool bool_value(Node, bool);                                    \
    template std::string expression_value(Node);                             \
    template TPoint2DExp point2d_value(Node);                                \
    template TPoint3DExp point3d_value(Node);                                \
    template double view_value(Node);                                        \
    template float3 view_values(Node);                                       \
    template bool bool_attribute_value(Attribute, bool);                     \
    template bool read_bool_attribute(Node, const char*, bool);
// Explicit instantiations for pugixml nodes and for PlainXmlNode, so the templates above need no
// definitions in the header.
MP_XML_VALUE_READERS(pugi::xml_node, pugi::xml_attribute)
MP_XML_VALUE_READERS(PlainXmlNode, PlainXmlAttribute)
#undef MP_XML_VALUE_READERS
