/*
 * Writes DXF entities as group-code text. Each entity function chains TGroups calls that append a
 * code line and a value line, both ended by CR LF, straight onto the caller's string. dxf_document
 * then wraps the collected layer entries and entities in the header, the LAYER table and the
 * ENTITIES section. Reals all use one shared default format object. Layer names and text values
 * pass through append_line_text, so a value never spills onto a second line and shifts the pairs
 * after it.
 */
#include "cnc/formats/dxf_entities.h"

#include <array>
#include <charconv>
#include <cmath>
#include <vector>

#include "base/curve_flattening.h"
#include "base/polyline_simplification.h"
#include "cnc/export/line_text.h"
#include "platform/runtime/float_text.h"

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
constexpr int bezier_steps = 64;
constexpr double bezier_tolerance = 0.01;

const rt::FormatSettings& point_format() {
    // Built on first use and shared by every real written, including dxf_real's, so both give the
    // same text.
    static const rt::FormatSettings format;
    return format;
}

void append_integer(std::string& out, int64_t value) {
    char digits[24];
    // 24 characters hold any int64 in decimal with its sign; to_chars' end pointer marks how much
    // to append.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void append_layer_name(std::string& out, std::string_view name) {
    // An empty name would leave the value line blank, so it becomes the default layer "0".
    if (name.empty()) {
        out += '0';
        return;
    }
    append_line_text(out, name);
}

// A line break (CR LF as one) is a paragraph mark; the pieces between take the names' rule.
void append_mtext_value(std::string& out, std::string_view text) {
    for (;;) {
        // find_first_of stops at CR or LF. A lone CR, a lone LF and the pair CR LF each give one
        // paragraph mark, while LF CR gives two. Example: "a\r\nb" becomes "a\Pb".
        const std::size_t end = text.find_first_of("\r\n");
        append_line_text(out, text.substr(0, end));
        if (end == std::string_view::npos) return;
        out += "\\P";
        text.remove_prefix(text.compare(end, 2, "\r\n") == 0 ? end + 2 : end + 1);
    }
}

// Appends group-code pairs straight to the drawing's text, no text of its own per value.
class TGroups {
public:
    // Holds a reference to the caller's string, so a TGroups must not outlive it.
    explicit TGroups(std::string& out) : _text(out) {}

    TGroups& add(int code, std::string_view value) {
        start(code);
        _text += value;
        return end();
    }
    TGroups& real(int code, double value) {
        start(code);
        rt::append_float(_text, value, point_format());
        return end();
    }
    TGroups& integer(int code, int32_t value) {
        start(code);
        append_integer(_text, value);
        return end();
    }
    // A layer's name, by default as the entity's layer.
    TGroups& layer(std::string_view name, int code = 8) {
        start(code);
        append_layer_name(_text, name);
        return end();
    }
    TGroups& mtext(std::string_view text) {
        start(1);
        append_mtext_value(_text, text);
        return end();
    }

private:
    // The code's line made once: a drawing writes a few codes hundreds of thousands of times.
    void start(int code) {
        static const std::array<std::string, 101> code_lines = [] {
            std::array<std::string, 101> lines;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                append_integer(lines[i], static_cast<int64_t>(i));
                lines[i] += "\r\n";
            }
            return lines;
        }();
        // Codes 0 to 100 come from the table prepared once; codes outside that range are formatted
        // on each call.
        if (code >= 0 && code < static_cast<int>(code_lines.size())) {
            _text += code_lines[static_cast<std::size_t>(code)];
            return;
        }
        append_integer(_text, code);
        _text += "\r\n";
    }
    TGroups& end() {
        // Closes the value line; returning *this lets the calls chain.
        _text += "\r\n";
        return *this;
    }

    std::string& _text;
};

}  // namespace

std::string dxf_real(double value) { return rt::float_to_str(value, point_format()); }

std::string dxf_layer_name(std::string_view name) {
    std::string text;
    append_layer_name(text, name);
    return text;
}

void dxf_line(std::string& out, const float2& p1, const float2& p2, std::string_view layer, int32_t colour) {
    TGroups(out)
        .add(0, "LINE")
        .layer(layer)
        .integer(62, colour)
        .real(10, p1.x)
        .real(20, p1.y)
        .real(11, p2.x)
        .real(21, p2.y);
}

void dxf_circle(std::string& out, const float2& centre, double diameter, std::string_view layer, int32_t colour) {
    TGroups(out)
        .add(0, "CIRCLE")
        .layer(layer)
        .integer(62, colour)
        .real(10, centre.x)
        .real(20, centre.y)
        .real(40, diameter / 2);
}

void dxf_arc(std::string& out, const float2& start, const float2& centre, double angle, std::string_view layer,
             int32_t colour) {
    // The radius is the start point's distance from the centre, and phi is the start's angle in
    // degrees.
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const double phi = std::atan2(start.y - centre.y, start.x - centre.x) * degrees_per_radian;
    // A clockwise sweep is written as the counter-clockwise arc it covers.
    const bool clockwise = angle < 0;
    // DXF arcs run counter-clockwise from group 50 to 51. A clockwise sweep swaps the ends: phi 90
    // with angle -90 is written as 0 to 90.
    TGroups(out)
        .add(0, "ARC")
        .layer(layer)
        .integer(62, colour)
        .real(10, centre.x)
        .real(20, centre.y)
        .real(40, radius)
        .add(100, "AcDbArc")
        .real(50, clockwise ? phi + angle : phi)
        .real(51, clockwise ? phi : phi + angle);
}

void dxf_polyline(std::string& out, std::span<const float2> points, bool closed, std::string_view layer,
                  int32_t colour) {
    TGroups groups(out);
    // Group 66 = 1 says vertices follow, and the base point is written as zero.
    groups.add(0, "POLYLINE").layer(layer).add(6, "BYLAYER").integer(62, colour).add(66, "1");
    groups.add(10, "0.0").add(20, "0.0").add(30, "0.0");
    // Only a closed polyline gets group 70; an open one has no flags group at all.
    if (closed) groups.add(70, "1");
    for (const float2& p : points)
        groups.add(0, "VERTEX")
            .layer(layer)
            .add(6, "BYLAYER")
            .integer(62, colour)
            .real(10, p.x)
            .real(20, p.y)
            .add(30, "0.0");
    // Written even with no points, so the record always ends.
    groups.add(0, "SEQEND");
}

void dxf_bezier_polyline(std::string& out, const float2& start, const float2& end, const float2& p2,
                         const float2& p3, std::string_view layer, int32_t colour) {
    const std::vector<float2> curve = flatten_bezier(start, p2, p3, end, bezier_steps);
    // The flattened points are thinned before writing, and the result is always an open polyline.
    dxf_polyline(out, simplify(bezier_tolerance, curve), false, layer, colour);
}

void dxf_mtext(std::string& out, std::string_view layer, int32_t colour, int32_t x, int32_t y,
               std::string_view text) {
    // The position is written as integers, with a fixed height of 10 and attachment 7, bottom
    // left.
    TGroups(out)
        .add(0, "MTEXT")
        .add(100, "AcDbEntity")
        .layer(layer)
        .add(6, "BYLAYER")
        .integer(62, colour)
        .add(100, "AcDbMText")
        .integer(10, x)
        .integer(20, y)
        .add(30, "0.0")
        .add(40, "10")
        .add(71, "7")
        .mtext(text);
}

void dxf_dimension(std::string& out, const float2& o1, const float2& o2, const float2& o3, const float2& o4,
                   int32_t rotation, std::string_view layer, int32_t colour) {
    // Group 11 is the middle of o1 and o2: ends at (0,0) and (100,0) place the label at (50,0).
    TGroups(out)
        .add(0, "DIMENSION")
        .layer(layer)
        .add(6, "BYLAYER")
        .integer(62, colour)
        .real(10, o2.x)
        .real(20, o2.y)
        .add(30, "0")
        .real(11, (o1.x + o2.x) / 2)
        .real(21, (o1.y + o2.y) / 2)
        .add(31, "0")
        .real(13, o3.x)
        .real(23, o3.y)
        .add(33, "0")
        .real(14, o4.x)
        .real(24, o4.y)
        .add(34, "0")
        .integer(50, rotation);
}

void dxf_layer_entry(std::string& out, std::string_view name, int32_t colour) {
    // The table entry carries the name under code 2, not 8, and always the linetype CONTINUOUS.
    TGroups(out)
        .add(0, "LAYER")
        .layer(name, 2)
        .add(70, "64")
        .integer(62, colour)
        .add(6, "CONTINUOUS");
}

std::string dxf_document(std::string_view layer_entries, std::string_view entities) {
    std::string text;
    // The 256 extra characters cover the fixed header, table and trailer groups.
    text.reserve(layer_entries.size() + entities.size() + 256);
    TGroups groups(text);
    groups.add(0, "SECTION").add(2, "HEADER").add(9, "$ACADVER").add(1, "AC1009");
    groups.add(9, "$INSBASE").add(10, "0.0").add(20, "0.0").add(30, "0.0").add(0, "ENDSEC");
    // The table's count is always 2: readers take the entries that follow, however many.
    groups.add(0, "SECTION").add(2, "TABLES").add(0, "TABLE").add(2, "LAYER").add(70, "2");
    // The entries go in as given, between the table's head and ENDTAB.
    text += layer_entries;
    groups.add(0, "ENDTAB").add(0, "ENDSEC").add(0, "SECTION").add(2, "ENTITIES");
    text += entities;
    groups.add(0, "ENDSEC").add(0, "EOF");
    return text;
}
