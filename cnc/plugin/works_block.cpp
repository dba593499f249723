/*
 * Rebuilds a panel's works block. BuildPartWorks checks the program for errors and replaces the
 * block linked from the panel with a new, flagged one. It then runs one tree walk per kind of
 * work, followed by the optional axis and veneer drawings. The walks share one filter that skips
 * inactive, unexported, empty-series, errored and shapeless elements; they differ in element type,
 * stop rule and whether the parent must be free of errors. Every generator gets the same
 * TWorksContext, whose block is where new_works_mesh files each mesh.
 */
#include "cnc/plugin/works_block.h"

#include <type_traits>

#include "cnc/config/config.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/segment_shape.h"
#include "cnc/model/work_interfaces.h"
#include "cnc/plugin/arc_mesh.h"
#include "cnc/plugin/axis_mesh.h"
#include "cnc/plugin/bezier_mesh.h"
#include "cnc/plugin/cnc_panels.h"
#include "cnc/plugin/cut_mesh.h"
#include "cnc/plugin/drill_mesh.h"
#include "cnc/plugin/veneer_mesh.h"

namespace {

// Elements below which nothing is drawn by the walk.
enum class TWalkStop { inherited, in_outline };

// A line, arc or curve whose points coincide has no direction: its mesh would be all NaN, which
// the host keeps and saves with the project.
template <class I>
bool has_shape(I& work) {
    // Only segment types are checked; drillings and other works always count as having a shape.
    if constexpr (std::is_base_of_v<ISegmentCNC, I>)
        return shapeless_reason(work).empty();
    else
        return true;
}

// Visits the element and its subtree; draw(element) is called for each drawable element.
template <class I, class Draw>
void walk(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity, TWalkStop stop, bool parent_must_be_sound,
          Draw&& draw) {
    // Returning here skips the whole subtree, so an inactive or unexported element hides all its
    // children too.
    if (!entity || !entity->get_active() || !entity->get_total_exportToCnc()) return;
    const TSerie serie = entity->get_serie();
    // A series counts only when active: an active series of quantity 0 drops the element and its
    // subtree, while an inactive series is ignored.
    if (serie.active && serie.quantity < 1) return;
    // Drillings stop at inherited elements and segments at elements in the outline; either way the
    // subtree is skipped.
    if (stop == TWalkStop::inherited ? entity->get_is_inherited() : entity->is_in_outline()) return;
    // An element of the wrong type, with an error or without a shape is not drawn, but its
    // children are still visited.
    if (auto work = query<I>(entity); work && !entity->get_total_has_error() && has_shape(*work)) {
        const auto parent = entity->get_parent();
        // With parent_must_be_sound set, a work under an errored parent is skipped; an element
        // with no parent is drawn.
        if (!parent_must_be_sound || !parent || !parent->get_total_has_error()) draw(ctx, *work);
    }
    const int count = entity->get_count();
    // Children are walked in index order, which gives the tree order of the meshes.
    for (int i = 0; i < count; ++i) walk<I>(ctx, entity->get_item(i), stop, parent_must_be_sound, draw);
}

}  // namespace

void BuildDrillWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity) {
    walk<IDrillCNC>(ctx, entity, TWalkStop::inherited, false, GenerateDrillMesh);
}

void BuildLineWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity) {
    walk<ILineCNC>(ctx, entity, TWalkStop::in_outline, true, GenerateCutMesh);
}

void BuildArcWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity) {
    walk<IArcCNC>(ctx, entity, TWalkStop::in_outline, true, GenerateArcMesh);
}

void BuildBezierWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity) {
    walk<IBezierCNC>(ctx, entity, TWalkStop::in_outline, true, GenerateBezierMesh);
}

void BuildAxesWorks(TWorksContext& ctx) {
    GenerateAxcesMesh(ctx, TAxisMark::axis_line);
    GenerateAxcesMesh(ctx, TAxisMark::origin_marker);
}

void BuildVeneerWorks(TWorksContext& ctx) {
    // Drawing needs both the config switch and a veneer service; without either, nothing is drawn.
    if (!GetConfig()->get_paint_veneers()) return;
    const auto block = query<INBlock>(ctx.part_entity);
    if (!block || !veneer_service) return;
    // Edges are tried by their integer values from vs_left to vs_bottom, and an edge is drawn only
    // when get_veneer_raw returns true.
    for (int edge = vs_left; edge <= vs_bottom; ++edge) {
        GUID id;
        if (veneer_service->get_veneer_raw(block.get(), static_cast<TVeneerSide>(edge), id))
            GenerateVeneersMesh(ctx, edge);
    }
}

void BuildPartWorks(const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& program) {
    // Errors are checked first because the walks decide what to skip by get_total_has_error.
    program->check_all_errors();
    const ComPtr<IPlateCNC> plate = program->get_plate();
    const ComPtr<INEntity> part_entity = query<INEntity>(plate->get_trvkPart());
    if (!part_entity) return;
    const ComPtr<INLinks> links = part_entity->GetLinks();
    if (!links) return;
    // The previous works block is deleted before a new one is made, so running again never leaves
    // two.
    if (const auto old_block = links->GetLink(works_link_key)) old_block->Delete();

    const ComPtr<INBlock> block = project->CreateBlock();
    if (!block) throw Exception("The host made no works block");
    try {
        const auto properties = block->GetProperties();
        for (const char* key :
             {".entity.nocollisions.active", ".entity.nocollisions.passive", ".entity.volatile", ".entity.muted"})
            properties->SetValue(key, "1");
        // Linking comes last in the try, so any failure before or during it deletes the new block
        // and rethrows.
        links->SetLink(works_link_key, block.get());
    } catch (...) {
        // An unlinked block would never be removed again.
        block->Delete();
        throw;
    }

    // unfinished starts empty; run_generator clears it again for each generator.
    TWorksContext ctx{project, program, block, part_entity, {}};
    const ComPtr<IEntityCNC> root = program;
    // The order of these calls is the order in which the meshes are made.
    BuildDrillWorks(ctx, root);
    BuildLineWorks(ctx, root);
    BuildArcWorks(ctx, root);
    BuildBezierWorks(ctx, root);
    // Axes follow the plate's own switch and veneers a config switch; BuildVeneerWorks checks a
    // second config switch of its own.
    if (plate->get_show_part_axis()) BuildAxesWorks(ctx);
    if (GetConfig()->get_show_veneers_in_TRVK()) BuildVeneerWorks(ctx);
}
