#pragma once
// The walks that choose the works a writer's pass writes. Each visits a program depth first,
// an element before its children, in list order, starting at the program; what a writer writes
// for a chosen work is its own. Series are never expanded here: their copies are elements of
// the program like any other, and a series of no pieces is left out with everything below it.
#include <functional>

#include "cnc/model/cnc_interfaces.h"

// Drillings that are active and exported, outside any element in error or inactive.
void walk_drillings(IEntityCNC& root, const std::function<void(IDrillCNC&)>& write);
// Every element the drilling walk would reach, drillings or not.
void walk_works(IEntityCNC& root, const std::function<void(IEntityCNC&)>& write);

// Lines, arcs or Bézier curves standing alone: not in an outline group, not in a setup group,
// not in error; an element that is not of the kind is passed over but its children are walked.
void walk_standalone_lines(IEntityCNC& root, const std::function<void(ILineCNC&)>& write);
void walk_standalone_arcs(IEntityCNC& root, const std::function<void(IArcCNC&)>& write);
void walk_standalone_beziers(IEntityCNC& root, const std::function<void(IBezierCNC&)>& write);

// Setup groups that are active, exported and not in error, found through plain groups and
// setup groups (the descent itself tests nothing).
void walk_setup_groups(IEntityCNC& root, const std::function<void(ISetupGroupCNC&)>& write);
