#include "cnc/formats/dxf_entities.h"

#include <cmath>
#include <vector>

#include "base/curve_flattening.h"
#include "base/polyline_simplification.h"
#include "platform/runtime/float_text.h"

namespace {

constexpr double degrees_per_radian = 57.29577951308232;
constexpr int bezier_steps = 64;
constexpr double bezier_tolerance = 0.01;

class TGroups {
public:
    TGroups& add(int code, std::string_view value) {
        _text += rt::int_to_str(code);
        _text += "\r\n";
        _text += value;
        _text += "\r\n";
        return *this;
    }
    TGroups& real(int code, double value) { return add(code, dxf_real(value)); }
    TGroups& integer(int code, int32_t value) { return add(code, rt::int_to_str(value)); }
    TGroups& layer(std::string_view name) { return add(8, dxf_layer_name(name)); }
    std::string take() { return std::move(_text); }

private:
    std::string _text;
};

std::string mtext_value(std::string_view text) {
    std::string value;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            value += "\\P";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            value += text[i];
        }
    }
    return value;
}

}  // namespace

std::string dxf_real(double value) {
    static const rt::FormatSettings point_format;
    return rt::float_to_str(value, point_format);
}

std::string dxf_layer_name(std::string_view name) {
    if (name.empty()) return "0";
    std::string text(name);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = '_';
    return text;
}

std::string dxf_line(const float2& p1, const float2& p2, std::string_view layer, int32_t colour) {
    return TGroups()
        .add(0, "LINE")
        .layer(layer)
        .integer(62, colour)
        .real(10, p1.x)
        .real(20, p1.y)
        .real(11, p2.x)
        .real(21, p2.y)
        .take();
}

std::string dxf_circle(const float2& centre, double diameter, std::string_view layer, int32_t colour) {
    return TGroups()
        .add(0, "CIRCLE")
        .layer(layer)
        .integer(62, colour)
        .real(10, centre.x)
        .real(20, centre.y)
        .real(40, diameter / 2)
        .take();
}

std::string dxf_arc(const float2& start, const float2& centre, double angle, std::string_view layer, int32_t colour) {
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const double phi = std::atan2(start.y - centre.y, start.x - centre.x) * degrees_per_radian;
    // A clockwise sweep is written as the counter-clockwise arc it covers.
    const bool clockwise = angle < 0;
    return TGroups()
        .add(0, "ARC")
        .layer(layer)
        .integer(62, colour)
        .real(10, centre.x)
        .real(20, centre.y)
        .real(40, radius)
        .add(100, "AcDbArc")
        .real(50, clockwise ? phi + angle : phi)
        .real(51, clockwise ? phi : phi + angle)
        .take();
}

std::string dxf_polyline(std::span<const float2> points, bool closed, std::string_view layer, int32_t colour) {
    TGroups groups;
    groups.add(0, "POLYLINE").layer(layer).add(6, "BYLAYER").integer(62, colour).add(66, "1");
    groups.add(10, "0.0").add(20, "0.0").add(30, "0.0");
    if (closed) groups.add(70, "1");
    for (const float2& p : points)
        groups.add(0, "VERTEX")
            .layer(layer)
            .add(6, "BYLAYER")
            .integer(62, colour)
            .real(10, p.x)
            .real(20, p.y)
            .add(30, "0.0");
    groups.add(0, "SEQEND");
    return groups.take();
}

std::string dxf_bezier_polyline(const float2& start, const float2& end, const float2& p2, const float2& p3,
                                std::string_view layer, int32_t colour) {
    const std::vector<float2> curve = flatten_bezier(start, p2, p3, end, bezier_steps);
    return dxf_polyline(simplify(bezier_tolerance, curve), false, layer, colour);
}

std::string dxf_mtext(std::string_view layer, int32_t colour, int32_t x, int32_t y, std::string_view text) {
    return TGroups()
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
        .add(1, mtext_value(text))
        .take();
}

std::string dxf_dimension(const float2& o1, const float2& o2, const float2& o3, const float2& o4, int32_t rotation,
                          std::string_view layer, int32_t colour) {
    return TGroups()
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
        .integer(50, rotation)
        .take();
}

std::string dxf_layer_entry(std::string_view name, int32_t colour) {
    return TGroups()
        .add(0, "LAYER")
        .add(2, dxf_layer_name(name))
        .add(70, "64")
        .integer(62, colour)
        .add(6, "CONTINUOUS")
        .take();
}

std::string dxf_document(std::string_view layer_entries, std::string_view entities) {
    TGroups head;
    head.add(0, "SECTION").add(2, "HEADER").add(9, "$ACADVER").add(1, "AC1009");
    head.add(9, "$INSBASE").add(10, "0.0").add(20, "0.0").add(30, "0.0").add(0, "ENDSEC");
    // The table's count is always 2: readers take the entries that follow, however many.
    head.add(0, "SECTION").add(2, "TABLES").add(0, "TABLE").add(2, "LAYER").add(70, "2");
    std::string text = head.take();
    text += layer_entries;
    text += TGroups().add(0, "ENDTAB").add(0, "ENDSEC").add(0, "SECTION").add(2, "ENTITIES").take();
    text += entities;
    text += TGroups().add(0, "ENDSEC").add(0, "EOF").take();
    return text;
}
