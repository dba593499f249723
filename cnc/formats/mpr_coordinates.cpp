/*
 * Each accessor reads esOff_corner_base from the scheme record at every call, so the choice
 * follows the last scheme load. When the flag is set it takes the work's origin-based value, and
 * otherwise its total value.
 */
#include "cnc/formats/mpr_coordinates.h"

#include "cnc/formats/mpr_codes.h"
#include "cnc/formats/mpr_scheme.h"

bool from_plate_origin() { return mpr_scheme_record.esOff_corner_base; }

float3 drill_point(IDrillCNC& drill) {
    return from_plate_origin() ? drill.get_origin_point() : drill.get_total_point();
}

float2 start_point(ISegmentCNC& segment) {
    return from_plate_origin() ? segment.get_origin_pointStart() : segment.get_total_pointStart();
}

float2 end_point(ISegmentCNC& segment) {
    return from_plate_origin() ? segment.get_origin_pointEnd() : segment.get_total_pointEnd();
}

float2 control_point_2(IBezierCNC& curve) {
    return from_plate_origin() ? curve.get_origin_P2() : curve.get_total_P2();
}

float2 control_point_3(IBezierCNC& curve) {
    return from_plate_origin() ? curve.get_origin_P3() : curve.get_total_P3();
}

// With off_corner_base the arc's working angle gives the sign; otherwise its total angle does.
double direction_angle(IArcCNC& arc) { return from_plate_origin() ? arc.get_workingAngle() : arc.get_total_angle(); }

std::string reference_corner_code(ILeafCNC& work) { return from_plate_origin() ? "00" : corner_code(work); }
