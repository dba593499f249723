#pragma once
// The group-code text of a DXF drawing of version AC1009: every group code and every value on
// a line of its own, each line ended by CR LF. Coordinates are plate millimetres; z is 0.
//
// Layer names and texts come from the user's scheme and from work names. A line break in one
// would end its value line and shift every pair after it, so a name's line breaks (and other
// control characters) become "_" and a text's line breaks become the MTEXT paragraph mark; a
// name left empty is the default layer "0".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/vector_types.h"

// 15 significant digits, "." as the decimal separator: "0.333333333333333", "12.5", "100",
// "5E-005", "1E020", "NAN", "INF".
std::string dxf_real(double value);

std::string dxf_layer_name(std::string_view name);

// The entity writers append their groups to out: a drawing is one long text of many small
// records.
void dxf_line(std::string& out, const float2& p1, const float2& p2, std::string_view layer, int32_t colour);
// The radius written is half the diameter.
void dxf_circle(std::string& out, const float2& centre, double diameter, std::string_view layer, int32_t colour);
// Through the start point around the centre, swept by the signed angle in degrees
// (counter-clockwise positive); the angles are not normalised.
void dxf_arc(std::string& out, const float2& start, const float2& centre, double angle, std::string_view layer,
             int32_t colour);
// A POLYLINE with one VERTEX per point and its SEQEND; closed polylines carry the flag 70 = 1.
void dxf_polyline(std::string& out, std::span<const float2> points, bool closed, std::string_view layer,
                  int32_t colour);
// The cubic Bezier curve from start through p2 and p3 to end, flattened in 64 steps and thinned
// to 0.01 mm, as an open polyline.
void dxf_bezier_polyline(std::string& out, const float2& start, const float2& end, const float2& p2,
                         const float2& p3, std::string_view layer, int32_t colour);
void dxf_mtext(std::string& out, std::string_view layer, int32_t colour, int32_t x, int32_t y,
               std::string_view text);
// o1, o2: the ends of the dimension line; o3, o4: the measured points of its two extension
// lines. Readers take the dimension line's position from the end on the second extension line
// (o2, group 10) and place the label at the middle of the line (group 11).
void dxf_dimension(std::string& out, const float2& o1, const float2& o2, const float2& o3, const float2& o4,
                   int32_t rotation, std::string_view layer, int32_t colour);

// One entry of the LAYER table.
void dxf_layer_entry(std::string& out, std::string_view name, int32_t colour);
// The header, the LAYER table holding the entries, the ENTITIES section and the end of file.
std::string dxf_document(std::string_view layer_entries, std::string_view entities);
