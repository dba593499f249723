/*
 * Builds the main and reverse TLF program texts from a CNC program in three walks, in a fixed
 * order: drillings, then standalone segments and setup groups, then top-face outline groups. Each
 * writer appends a geometry record to fEntPlanes and a machining block with the same number to
 * fWorkPlanes, under the plane chosen for the work. Numbers come from fIndex per face, and every
 * work on plane 0, drilled or milled, draws from the Side0 counter. The anonymous helpers turn
 * segment geometry, depths and feeds into the text pieces that the record functions join.
 */
#include "cnc/formats/tlf_exporter.h"

#include <vector>

#include "cnc/config/config.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/one_outline_values.h"
#include "cnc/formats/tlf_numbers.h"
#include "cnc/formats/tlf_scheme.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/program_globals.h"

namespace {

// The setting is read on every call, so it must stay unchanged between a build and the text calls
// that follow it.
bool reverse_separate() { return GetConfig()->get_reverse_export_as_separate(); }

// The plane of the file that holds the drillings of each face.
constexpr std::array<int, 6> plane_of_side = {0, 3, 2, 4, 1, 5};

// A point of a milled work, measured from the plate origin, with the letters of its corner.
std::string x_of(double x, TCorner corner) { return tlf_coordinate(x, x_reference(corner)); }
std::string y_of(double y, TCorner corner) { return tlf_coordinate(y, y_reference(corner)); }

// A line gives bulge 0. An arc's bulge comes from its angle and is written in full precision, for
// example 0.414213562373095 for a 90 degree arc.
std::string bulge_of(ISegmentCNC& segment) {
    const ComPtr<IArcCNC> arc = query<IArcCNC>(&segment);
    return arc ? tlf_full_precision(arc_bulge(arc->get_angle())) : std::string("0");
}

// The depths and feed a segment is milled with.
struct TMilling {
    double depth, depth_end, feed;
};

// The start depth goes on the POL head and depth_end on the end vertex, so one segment can slope;
// the feed comes from milling_feed.
TMilling milling_of(ISegmentCNC& segment) {
    return {segment.get_depth(), segment.get_depthEnd(), milling_feed(segment)};
}

// Opens a POL record at the segment's start, at its start depth; the vertices that follow and
// pol_close complete it.
std::string pol_start(int number, ISegmentCNC& segment, const TMilling& milling) {
    const float2 s = segment.get_origin_pointStart();
    const TCorner corner = segment.get_workingCorner();
    return pol_head(number, x_of(s.x, corner), y_of(s.y, corner), milling.depth);
}

// The vertex at the end of a line or an arc.
std::string end_vertex(ISegmentCNC& segment, const TMilling& milling) {
    // The end vertex carries the end depth and the bulge, so an arc is written as a single vertex
    // after its start.
    const float2 e = segment.get_origin_pointEnd();
    const TCorner corner = segment.get_workingCorner();
    return vertex_record(x_of(e.x, corner), y_of(e.y, corner), milling.depth_end, bulge_of(segment));
}

// The curve flattened; the depth runs evenly from its start to its end.
std::vector<float3> bezier_points(IBezierCNC& curve, const TMilling& milling) {
    return bezier_polyline3d(curve.get_origin_pointStart(), curve.get_origin_P2(), curve.get_origin_P3(),
                             curve.get_origin_pointEnd(), milling.depth, milling.depth_end);
}

// The vertices of a flattened curve after its first point.
std::string bezier_vertices(IBezierCNC& curve, const std::vector<float3>& points) {
    // Index 0 is skipped because the caller has already written the first point as the POL start.
    const TCorner corner = curve.get_workingCorner();
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i)
        records += vertex_record(x_of(points[i].x, corner), y_of(points[i].y, corner), points[i].z, "0");
    return records;
}

// The vertices of one member of a path after its start.
std::string member_vertices(ISegmentCNC& member, const TMilling& milling) {
    // A curve adds all of its flattened points, while a line or arc adds only its end. A path
    // therefore gets one vertex per line or arc and many per curve.
    if (const ComPtr<IBezierCNC> curve = query<IBezierCNC>(&member))
        return bezier_vertices(*curve, bezier_points(*curve, milling));
    return end_vertex(member, milling);
}

// The tool dimension is an expression text; it is evaluated here and written with the scheme's
// pattern.
std::string tool_radius(const TTool& tool) { return tlf_number(CalculCNC().CalcToFloat(tool.tool_dimension)); }

// "1" along X (both ends at one y), "2" along Y, "3" oblique; compared as written.
std::string cut_mode(ISegmentCNC& segment) {
    const float2 s = segment.get_pointStart();
    const float2 e = segment.get_pointEnd();
    // Example: with pattern 0.## the ends y=10.001 and y=10.004 both print 10, so the cut counts
    // as along X. These points are not the origin-based ones the records use.
    if (tlf_number(s.y) == tlf_number(e.y)) return "1";
    return tlf_number(s.x) == tlf_number(e.x) ? "2" : "3";
}

// The milling block of a single segment, or of a path: then the depth, feed and start come
// from its first member.
std::string fres(int number, ICutParametersCNC& work, ISegmentCNC& first, const TMilling& milling) {
    const TExportTlfScheme& scheme = tlf_scheme_record;
    const TTool tool = work.get_tool();
    const TCorner corner = work.get_workingCorner();
    const float2 s = first.get_origin_pointStart();
    // Tool and rotation come from the work and the scheme, the depth from the first member, and
    // the thickness from the plate. An unset insert speed is written 0.
    const TTlfBlockHead head{std::to_string(number),
                             work.get_name(),
                             tool.tool_idt,
                             scheme.esMill_rotate,
                             tlf_number_or_zero(work.get_insertSpeed()),
                             tlf_number(milling.depth),
                             scheme.esMill_order,
                             tlf_number(plate_size.z)};
    // For a path the corner is the group's, while the start point is its first member's.
    return fres_block(head, tlf_number_or_zero(milling.feed), x_of(s.x, corner), y_of(s.y, corner),
                      correction_code(work.get_workingCorrection()), tool_radius(tool));
}

}  // namespace

// -1 marks that no number has been given yet, so the first work on each face gets number 0.
CTLF::CTLF() { fIndex.fill(-1); }

// Clearing all state lets one object build several programs without numbers or records carrying
// over.
void CTLF::reset() {
    fIndex.fill(-1);
    fTargetAndDim.clear();
    fEntPlanes = {};
    fWorkPlanes = {};
    f_was_work_on_side5 = false;
}

std::string CTLF::BuildProgramText(const ComPtr<IProgramCNC>& program) {
    reset();
    // The scheme is loaded before the header because the header uses its head target. Drillings go
    // first, so on plane 0 they take the lowest numbers, ahead of segments and outlines.
    LoadTlfScheme(tlf_scheme_record);
    fTargetAndDim = tlf_header(plate_size, tlf_scheme_record.esHeadTarget);
    drill_pass(*program);
    segment_pass(*program);
    outline_pass(*program);
    return text();
}

std::string CTLF::BuildReverseText(const ComPtr<IProgramCNC>&) { return text_rev(); }

std::string CTLF::text() const { return tlf_main_text(fTargetAndDim, fEntPlanes, fWorkPlanes, reverse_separate()); }

// The reverse text exists only when the last build met a Side5 drilling and the separate setting
// is on. It reuses the header and the revers parts of both plane sets.
std::string CTLF::text_rev() const {
    if (!reverse_separate() || !f_was_work_on_side5) return {};
    return tlf_reverse_text(fTargetAndDim, fEntPlanes, fWorkPlanes);
}

// ---- drillings ----

void CTLF::drill_pass(IEntityCNC& program) {
    walk_drillings(program, [this](IDrillCNC& drill) { write_drill(drill); });
}

void CTLF::write_drill(IDrillCNC& drill) {
    const double depth = drill.get_depth();
    // A negative depth, or a drilling that must be inherited but is not, is skipped without a
    // number or a message.
    if (depth < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;

    const TSide side = drill.get_workingSide();
    const auto face = static_cast<std::size_t>(side);
    // Faces past the sixth have no counter or plane, so the drilling is reported and left out.
    if (face >= fIndex.size()) {
        warn_work_left_out(drill, "tlf", "drilling on an unknown face not machined");
        return;
    }
    const float3 p = drill.get_origin_point();
    const TCorner c = drill.get_workingCorner();
    const double L = plate_size.x, W = plate_size.y, T = plate_size.z;
    // Only Side5 drillings under separate reverse export go to the revers parts; other Side5
    // drillings stay in the main program.
    const bool separate = side == Side5 && reverse_separate();

    std::string x, y;
    double thickness = T;
    switch (side) {
        case Side1:
            // On Side1 the face's x is the plate's y, and the height is measured from the top. A
            // drill at z=6 in a plate 18 thick gets y 12 F, and the thickness written is its own
            // z.
            x = tlf_coordinate(p.y, y_reference(c));
            y = tlf_coordinate(T - p.z, "F");
            thickness = p.z;
            break;
        case Side2:
            x = tlf_coordinate(p.x, x_reference(c));
            // Side2 measures the height from the start instead, so the same drill reads 6 I.
            y = tlf_coordinate(p.z, "I");
            thickness = p.z;
            break;
        case Side3:
            // Side3 runs the other way along the plate width, so x is W - p.y. Corners aLB and aLT
            // have no letter on this face and print ERROR.
            x = tlf_coordinate(W - p.y, side3_reference(c));
            y = tlf_coordinate(T - p.z, "F");
            break;
        case Side4:
            // Side4 keeps the plate x; only aRT and aLT have letters on this face.
            x = tlf_coordinate(p.x, side4_reference(c));
            y = tlf_coordinate(T - p.z, "F");
            break;
        default:
            // The separate reverse program sees the panel turned over about its width.
            x = separate ? tlf_coordinate(L - p.x, x_reference_mirrored(c)) : tlf_coordinate(p.x, x_reference(c));
            y = tlf_coordinate(p.y, y_reference(c));
            // Example: with L=600, a drill at x=100 with corner aLB is written 500 F in the
            // reverse program, and its thickness is written 0.
            if (separate) thickness = 0;
    }

    // Numbers run per face, and the CIR record and the FOR_SING block share the same number.
    const int number = ++fIndex[face];
    const double diameter = drill.get_diameter();
    const TExportTlfScheme& scheme = tlf_scheme_record;
    // A drilling gets "0" for tool and rotation, and its speed is looked up in the scheme's
    // diameter table.
    const TTlfBlockHead head{std::to_string(number),
                             drill.get_name(),
                             "0",
                             "0",
                             tlf_number(speed_for_diameter(scheme.esDiaImmerSpeeds, diameter)),
                             tlf_number(depth),
                             scheme.esDrill_order,
                             tlf_number(thickness)};
    // CIR takes the radius, while the block takes the full diameter.
    const std::string entity = cir_record(number, x, y, diameter / 2);
    const std::string block = for_sing_block(head, tlf_number(diameter), immersion_code(drill.get_speed_immersion()),
                                             through_code(drill.get_through()));
    // This is set for any Side5 drilling; text_rev also checks the setting before using it.
    if (side == Side5) f_was_work_on_side5 = true;
    // Main-program drillings go to the plane of their face through plane_of_side, while the
    // counter stays the face's own.
    std::string& entities = separate ? fEntPlanes.revers : fEntPlanes.plane[plane_of_side[face]];
    std::string& works = separate ? fWorkPlanes.revers : fWorkPlanes.plane[plane_of_side[face]];
    entities += entity;
    works += block;
}

// ---- standalone segments, saw cuts and setup groups ----

void CTLF::segment_pass(IEntityCNC& program) {
    walk_standalone_paths(program, [this](ISegmentCNC& segment) { write_segment(segment); });
}

void CTLF::write_segment(ISegmentCNC& segment) {
    // A setup group is itself a segment, so it is tested first. Off the top face it is dropped
    // whole; otherwise each run becomes its own POL path.
    if (supports<ISetupGroupCNC>(&segment)) {
        if (on_top_face(segment, "tlf"))
            for (const TPathRun& run : path_runs(segment)) write_path(segment, run);
        return;
    }
    // A saw tool gives a LIN record with a TAGLIO block, a curve is flattened, and any other
    // segment becomes one milled POL.
    if (segment.get_tool().tool_type == ttCut) {
        write_saw_cut(segment);
        return;
    }
    if (const ComPtr<IBezierCNC> curve = query<IBezierCNC>(&segment)) {
        write_milled_bezier(*curve);
        return;
    }
    write_milled_segment(segment);
}

// ---- outline groups ----

void CTLF::outline_pass(IEntityCNC& program) {
    // Each run of a one-outline group is a path of its own.
    walk_top_face_outlines(
        program, "tlf", [this](IOutlineGroupCNC& group, const TPathRun& run) { write_path(group, run); },
        [this](ISegmentCNC& member) { write_outline_member(member); });
}

// Lines follow their tool type and are dropped for any type other than cut or milling. Curves are
// tested before arcs, and a member of any other kind writes nothing.
void CTLF::write_outline_member(ISegmentCNC& member) {
    if (supports<ILineCNC>(&member)) {
        switch (member.get_tool().tool_type) {
            case ttCut: write_saw_cut(member); break;
            case ttMilling: write_milled_segment(member); break;
            default: break;
        }
    } else if (const ComPtr<IBezierCNC> curve = query<IBezierCNC>(&member)) {
        write_milled_bezier(*curve);
    } else if (supports<IArcCNC>(&member)) {
        write_milled_segment(member);
    }
}

// ---- records of plane 0 ----

void CTLF::write_saw_cut(ISegmentCNC& segment) {
    // The face is checked before a number is taken, so a work that is left out uses no number.
    if (!on_top_face(segment, "tlf")) return;
    const int number = next_top_number();
    const TExportTlfScheme& scheme = tlf_scheme_record;
    const TCorner corner = segment.get_workingCorner();
    const float2 s = segment.get_origin_pointStart();
    const float2 e = segment.get_origin_pointEnd();
    fEntPlanes.plane[0] +=
        lin_record(number, x_of(s.x, corner), y_of(s.y, corner), x_of(e.x, corner), y_of(e.y, corner));
    const TTlfBlockHead head{std::to_string(number),
                             segment.get_name(),
                             segment.get_tool().tool_idt,
                             scheme.esCut_rotate,
                             tlf_number_or_zero(segment.get_insertSpeed()),
                             tlf_number(segment.get_depth()),
                             scheme.esCut_order,
                             tlf_number(plate_size.z)};
    // The depth goes in the head, while feed, thickness, direction mode and correction go in the
    // TAGLIO block.
    fWorkPlanes.plane[0] +=
        taglio_block(head, tlf_number_or_zero(segment.get_feedSpeed()), tlf_number(segment.get_thicknes()),
                     cut_mode(segment), correction_code(segment.get_workingCorrection()));
}

void CTLF::write_milled_segment(ISegmentCNC& segment) {
    if (!on_top_face(segment, "tlf")) return;
    const int number = next_top_number();
    const TMilling milling = milling_of(segment);
    // A single segment becomes a POL of two points, its start and its end.
    fEntPlanes.plane[0] += pol_start(number, segment, milling) + end_vertex(segment, milling) + pol_close();
    fWorkPlanes.plane[0] += fres(number, segment, segment, milling);
}

void CTLF::write_milled_bezier(IBezierCNC& curve) {
    if (!on_top_face(curve, "tlf")) return;
    const int number = next_top_number();
    const TMilling milling = milling_of(curve);
    const std::vector<float3> points = bezier_points(curve, milling);
    const TCorner corner = curve.get_workingCorner();
    // The first flattened point opens the record with its own z, which comes from the depth
    // interpolation and belongs to the curve's start.
    fEntPlanes.plane[0] += pol_head(number, x_of(points[0].x, corner), y_of(points[0].y, corner), points[0].z) +
                           bezier_vertices(curve, points) + pol_close();
    fWorkPlanes.plane[0] += fres(number, curve, curve, milling);
}

void CTLF::write_path(ICutParametersCNC& group, const TPathRun& run) {
    // The run must hold at least one member, since its front gives the start. Each member's own
    // depths set its vertices, while the block takes the first member's depth, feed and start, and
    // the group's name, tool, corner and correction.
    const int number = next_top_number();
    ISegmentCNC& first = *run.front();
    const TMilling start = milling_of(first);
    std::string records = pol_start(number, first, start);
    for (const ComPtr<ISegmentCNC>& member : run) records += member_vertices(*member, milling_of(*member));
    fEntPlanes.plane[0] += records + pol_close();
    fWorkPlanes.plane[0] += fres(number, group, first, start);
}

// Each call returns a fresh writer with its own counters and texts.
ComPtr<IExporter> new_tlf_exporter() { return make_object<CTLF>(); }
