#pragma once
// The works block of one CNC panel: a host block linked from the panel that holds one mesh per
// drawn work, drawn in the order drillings, straight cuts, arcs, Bézier curves (each in tree
// order), then the axes and the edge bands when they are shown.
#include "base/tapi/structure.h"
#include "cnc/model/program_interfaces.h"
#include "cnc/plugin/works_context.h"

// Draws the works of the program just read from its panel. A block the panel already links
// is deleted first, so blocks never pile up; a panel that cannot be linked (no native view)
// gets no block. Failures of single works are shown by their generators; any other failure
// raises, and what was drawn stays linked.
void BuildPartWorks(const ComPtr<INProject>& project, const ComPtr<IProgramCNC>& program);

// The walks over the program, each from the given element down.
void BuildDrillWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity);
void BuildLineWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity);
void BuildArcWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity);
void BuildBezierWorks(TWorksContext& ctx, const ComPtr<IEntityCNC>& entity);
void BuildAxesWorks(TWorksContext& ctx);
// Edge bands of the edges that the veneer service reports veneered; none without the service.
void BuildVeneerWorks(TWorksContext& ctx);
