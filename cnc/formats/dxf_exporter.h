#pragma once
// The "dxf" writer: a two-dimensional drawing of the panel. The faces are unfolded around the
// top face, drillings are circles (or outlines seen from above), cuts and millings lines, arcs
// and polylines, with up to three free texts and the program's dimensions. Every entity lies on
// a layer named from the DXF scheme's templates, in the colour the scheme gives its kind.
// There is no reverse-side program.
#include <cstdint>
#include <string>
#include <unordered_set>

#include "cnc/formats/machine_text_writer.h"
#include "cnc/model/cnc_interfaces.h"

class CDXF : public CMachineTextWriter {
public:
    std::string BuildProgramText(const ComPtr<IProgramCNC>& program) override;

private:
    // The entity writers, each appending one record to _DXFEntity.
    void line_entity(const float2& p1, const float2& p2, const std::string& layer, int32_t colour);
    void circle_entity(const float2& centre, double diameter, const std::string& layer, int32_t colour);
    void arc_entity(const float2& start, const float2& centre, double angle, const std::string& layer, int32_t colour);
    void rect_polyline(const float2& p1, const float2& p2, const float2& p3, const float2& p4, const std::string& layer,
                       int32_t colour);
    void bezier_polyline(const float2& start, const float2& end, const float2& p2, const float2& p3,
                         const std::string& layer, int32_t colour);
    void mtext_entity(const std::string& layer, int32_t colour, int32_t x, int32_t y, const std::string& text);
    void dimension_entity(const float2& o1, const float2& o2, const float2& o3, const float2& o4, int32_t rotation,
                          const std::string& layer, int32_t colour);

    // The layer table's entry is written at a name's first use, which fixes its colour.
    void add_layer(const std::string& name, int32_t colour);
    std::string document_text() const;

    // Faces and drillings.
    void write_faces();
    void write_drills(IProgramCNC& program);
    void write_drill(IDrillCNC& drill, IProgramCNC& program, bool& skip_below);
    void write_side_drill(IDrillCNC& drill, IProgramCNC& program);
    void drill_circle(IDrillCNC& drill, const float2& centre, const std::string& layer, int32_t colour);

    // Paths, texts and dimensions.
    void write_lines(IProgramCNC& program);
    void write_arcs(IProgramCNC& program);
    void write_beziers(IProgramCNC& program);
    void write_outlines(IProgramCNC& program);
    void write_texts();
    void write_dimensions(IProgramCNC& program);

    std::string _DXF;  // the layer table's entries
    std::string _DXFEntity;
    std::unordered_set<std::string> _layer_names;  // as written in the table
    std::string _last_layer;
};

ComPtr<IExporter> new_dxf_exporter();
