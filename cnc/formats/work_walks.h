#pragma once
// The walks that choose the works a writer's pass writes; every writer selects through them, so
// all formats machine the same works. Each visits a program depth first, an element before its
// children, in list order, starting at the program; what a writer writes for a chosen work is
// its own.
//
// One rule for every walk: an element that is inactive, not exported or a series of no pieces
// is never machined, and nothing below it is either. Series are never expanded here: their
// copies are elements of the program like any other. A line, arc or Bézier curve without shape
// (segment_shape.h) is left out with a warning wherever it stands.
#include <functional>
#include <string_view>
#include <vector>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/model/machining_selection.h"

// Drillings not in error.
void walk_drillings(IEntityCNC& root, const std::function<void(IDrillCNC&)>& write);
// Every element the drilling walk would reach, drillings or not.
void walk_works(IEntityCNC& root, const std::function<void(IEntityCNC&)>& write);

// Lines, arcs or Bézier curves standing alone: in no outline group, not in a setup group (unless
// asked for: a drawing shows a path's members one by one), not in error; an element that is not
// of the kind is passed over but its children are walked.
enum class TSetupMembers { excluded, included };
void walk_standalone_lines(IEntityCNC& root, const std::function<void(ILineCNC&)>& write,
                           TSetupMembers members = TSetupMembers::excluded);
void walk_standalone_arcs(IEntityCNC& root, const std::function<void(IArcCNC&)>& write,
                          TSetupMembers members = TSetupMembers::excluded);
void walk_standalone_beziers(IEntityCNC& root, const std::function<void(IBezierCNC&)>& write,
                             TSetupMembers members = TSetupMembers::excluded);
// The three kinds and the setup groups in one walk, in tree order.
void walk_standalone_paths(IEntityCNC& root, const std::function<void(ISegmentCNC&)>& write);

// Lines, arcs and Bézier curves: the elements a path is made of.
bool is_path_element(IEntityCNC& element);

// The members of a path group (a setup group or an outline group) that are machined, in order,
// as runs that each form one continuous path. Every member starts where the one before it ends,
// so where a member is left out (or is no path element) the path breaks: the tool must not run
// straight across the gap, and the next run starts where its own first member starts. A member
// without shape leaves no gap and breaks nothing.
using TPathRun = std::vector<ComPtr<ISegmentCNC>>;
std::vector<TPathRun> path_runs(IEntityCNC& group);

// Setup groups not in error that have a member to machine, found through plain groups and
// setup groups, with their runs.
void walk_setup_groups(IEntityCNC& root,
                       const std::function<void(ISetupGroupCNC&, const std::vector<TPathRun>&)>& write);

// Outline groups not in error that have a member to machine, wherever they sit, with their
// runs; nothing of a group in error is machined, nor entered.
void walk_outline_groups(IEntityCNC& root,
                         const std::function<void(IOutlineGroupCNC&, const std::vector<TPathRun>&)>& write);

// The outline pass of a format that machines paths from the top face only: each run of a
// one-outline group is one path (write_path), each element of any other outline group a work of
// its own (write_element); a group or element on another face is left out with a warning.
void walk_top_face_outlines(IEntityCNC& root, std::string_view format_key,
                            const std::function<void(IOutlineGroupCNC&, const TPathRun&)>& write_path,
                            const std::function<void(ISegmentCNC&)>& write_element);
