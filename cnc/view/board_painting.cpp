// The board in the scene: its twelve edges and the marks of its edge bands.
#include "cnc/config/config.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/veneer_edges.h"
#include "cnc/view/scene_tags.h"
#include "cnc/view/work_geometry.h"

namespace {

struct BoardEdge {
    float3 from, to;  // in units of the board's length, width and thickness
    float tag;
};

// The four top edges snap dimensions (to x = 0, x = L, y = 0 and y = W); the others are drawn only.
constexpr BoardEdge board_edges[] = {
    {{0, 0, 1}, {0, 1, 1}, static_cast<float>(dc_start)},
    {{1, 0, 1}, {1, 1, 1}, static_cast<float>(dc_koniec)},
    {{0, 0, 1}, {1, 0, 1}, static_cast<float>(dc_down)},
    {{0, 1, 1}, {1, 1, 1}, static_cast<float>(dc_top)},
    {{0, 0, 0}, {0, 1, 0}, tag_none},
    {{1, 0, 0}, {1, 1, 0}, tag_none},
    {{0, 0, 0}, {1, 0, 0}, tag_none},
    {{0, 1, 0}, {1, 1, 0}, tag_none},
    {{0, 0, 0}, {0, 0, 1}, tag_none},
    {{1, 0, 0}, {1, 0, 1}, tag_none},
    {{1, 1, 0}, {1, 1, 1}, tag_none},
    {{0, 1, 0}, {0, 1, 1}, tag_none},
};

// The plate as the view shows it: width and height exchanged on a plate rotated in the machine.
float3 shown_plate_size(IProgramCNC& program) {
    const ComPtr<IPlateCNC> plate = program.get_plate();
    return plate->get_rotateInCnc() ? float3(plate->get_height(), plate->get_width(), plate->get_thickness())
                                    : float3(plate->get_width(), plate->get_height(), plate->get_thickness());
}

}  // namespace

void paint_plate_edges(TGLPainter& p) {
    const double thickness = plate_size.z / 1000;
    if (static_cast<float>(p.works->cube_size) != static_cast<float>(thickness)) p.works->cube_size = thickness;
    p.dum_plate_edges->clear();
    IInterface* plate = p._editor->cnc()->get_plate().get();
    for (const BoardEdge& e : board_edges) {
        scene::Polyline& line = p.dum_plate_edges->add<scene::Polyline>();
        line.nodes = {to_scene(e.from * plate_size), to_scene(e.to * plate_size)};
        line.width = 2;
        line.color = view_colours::black;
        line.pickable = e.tag != tag_none;
        set_tag(line, line.pickable ? plate : nullptr, e.tag);
    }
}

void paint_veneers(TGLPainter& p) {
    if (!veneer_service) return;
    const ComPtr<IPlateCNC> plate = p._editor->cnc()->get_plate();
    const ComPtr<INBlock> block = query<INBlock>(plate->get_trvkPart());
    if (!block || !supports<INEntity>(block)) return;
    const ComPtr<IProgramCNC> shown = current_program ? current_program : p._editor->cnc();
    const float3 size = shown_plate_size(*shown);
    const double gap = GetConfig()->get_gap_veneers_editor();
    for (int side = vs_left; side <= vs_bottom; ++side) {
        GUID id{};
        if (!veneer_service->get_veneer_raw(block.get(), static_cast<TVeneerSide>(side), id)) continue;
        scene::Polyline& mark = p.dum_plate_edges->add<scene::Polyline>();
        for (const float3& point : veneer_edge_polyline(veneer_edge_for_editor_view(side), size, gap))
            mark.nodes.push_back({point.x, point.y, point.z});
        mark.width = 2;
        mark.pickable = false;
        mark.color = view_colours::grey;
    }
}
