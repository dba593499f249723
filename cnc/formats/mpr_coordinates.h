#pragma once
// Where the coordinates of an MPR program are measured from. By default each work keeps its
// own reference corner: its points are its offset plus its point, and the corner code tells
// the machine which corner that is. With the scheme's off_corner_base every point is measured
// from the plate's origin corner (mirrored for the right and top corners) and every corner
// code is "00".
#include <string>

#include "base/vector_types.h"
#include "cnc/model/path_interfaces.h"
#include "cnc/model/work_interfaces.h"

bool from_plate_origin();

float3 drill_point(IDrillCNC& drill);
float2 start_point(ISegmentCNC& segment);
float2 end_point(ISegmentCNC& segment);
float2 control_point_2(IBezierCNC& curve);
float2 control_point_3(IBezierCNC& curve);
// The swept angle whose sign gives an arc's direction code.
double direction_angle(IArcCNC& arc);
// corner_code of the work, or "00".
std::string reference_corner_code(ILeafCNC& work);
