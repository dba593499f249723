#pragma once
// New members at the end of a path: each takes the path's cutting values and starts where the
// last segment of the path ends, so the path stays one connected cut.
#include "cnc/model/cnc_interfaces.h"

// The path the entity is or belongs to; nil when it is neither.
ComPtr<ISetupGroupCNC> path_of(const ComPtr<IEntityCNC>& entity);

// Each makes the member, puts it last into the path and gives it its values: after a segment a
// short piece from that segment's end (with an empty depth, so it takes the depth before it),
// in an empty path a piece at the origin at full depth.
ComPtr<ILineCNC> continue_path_with_line(const ComPtr<ISetupGroupCNC>& path);
ComPtr<IArcCNC> continue_path_with_arc(const ComPtr<ISetupGroupCNC>& path);
ComPtr<IBezierCNC> continue_path_with_bezier(const ComPtr<ISetupGroupCNC>& path);
