/*
 * Builds a DXF drawing of a panel in one call. BuildProgramText clears the two text buffers and
 * the layer memory, reloads the DXF scheme and logs the panel. It then runs the writers in a fixed
 * order. Each writer appends entities to _DXFEntity through the entity helpers, and registers
 * layers through add_layer, which writes a table entry into _DXF at a layer's first use.
 * document_text joins both buffers into the finished drawing.
 */
#include "cnc/formats/dxf_exporter.h"

#include <array>

#include "cnc/export/export_messages.h"
#include "cnc/formats/dxf_entities.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/formats/panel_identity.h"

std::string CDXF::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    // The same object may build several programs; without clearing, entities and layers of the
    // last one would stay in this drawing.
    _DXFEntity.clear();
    _DXF.clear();
    _layer_names.clear();
    _last_layer.clear();
    // Reloaded on each build, since the writers read the global record for colours, distance and
    // switches.
    LoadDxfScheme(dxf_scheme_record);
    const TPanelIdentity panel = panel_identity(*program);
    export_messages().AddLine(panel.uid, panel.name, nullptr, "", isEmpty, nullptr, "", 0);

    // This order fixes the order of entities in the file and, because a layer's colour is set at
    // its first use, which writer's colour a shared layer gets.
    write_faces();
    write_drills(*program);
    write_lines(*program);
    write_arcs(*program);
    write_beziers(*program);
    write_outlines(*program);
    write_texts();
    write_dimensions(*program);
    return document_text();
}

void CDXF::line_entity(const float2& p1, const float2& p2, const std::string& layer, int32_t colour) {
    dxf_line(_DXFEntity, p1, p2, layer, colour);
}

void CDXF::circle_entity(const float2& centre, double diameter, const std::string& layer, int32_t colour) {
    dxf_circle(_DXFEntity, centre, diameter, layer, colour);
}

void CDXF::arc_entity(const float2& start, const float2& centre, double angle, const std::string& layer,
                      int32_t colour) {
    dxf_arc(_DXFEntity, start, centre, angle, layer, colour);
}

void CDXF::rect_polyline(const float2& p1, const float2& p2, const float2& p3, const float2& p4,
                         const std::string& layer, int32_t colour) {
    const std::array<float2, 4> corners = {p1, p2, p3, p4};
    dxf_polyline(_DXFEntity, corners, true, layer, colour);
}

void CDXF::bezier_polyline(const float2& start, const float2& end, const float2& p2, const float2& p3,
                           const std::string& layer, int32_t colour) {
    dxf_bezier_polyline(_DXFEntity, start, end, p2, p3, layer, colour);
}

void CDXF::mtext_entity(const std::string& layer, int32_t colour, int32_t x, int32_t y, const std::string& text) {
    dxf_mtext(_DXFEntity, layer, colour, x, y, text);
}

void CDXF::dimension_entity(const float2& o1, const float2& o2, const float2& o3, const float2& o4,
                            int32_t rotation, const std::string& layer, int32_t colour) {
    dxf_dimension(_DXFEntity, o1, o2, o3, o4, rotation, layer, colour);
}

void CDXF::add_layer(const std::string& name, int32_t colour) {
    // Entities come in runs on one layer: a run's later ones need no look-up.
    if (!_layer_names.empty() && name == _last_layer) return;
    _last_layer = name;
    // The set holds names as written, so "" and "0", or names differing only in control
    // characters, share one entry and the colour of the first.
    if (_layer_names.insert(dxf_layer_name(name)).second) dxf_layer_entry(_DXF, name, colour);
}

// Builds the text without clearing anything, so it can be called again with the same result.
std::string CDXF::document_text() const { return dxf_document(_DXF, _DXFEntity); }

ComPtr<IExporter> new_dxf_exporter() { return make_object<CDXF>(); }
