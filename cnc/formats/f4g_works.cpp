// The work records of the "f4g" writer: drillings by face; saw cuts (along X, along Y,
// oblique), milled paths (a setup record, then one end record per element or one point record
// per point of a flattened Bezier curve) and works treated as outlines, all in "TOP".
#include <vector>

#include "cnc/config/config.h"
#include "cnc/formats/f4g_exporter.h"
#include "cnc/formats/f4g_scheme.h"
#include "cnc/formats/f4g_templates.h"
#include "cnc/formats/left_out_work_warning.h"
#include "cnc/formats/work_walks.h"
#include "cnc/model/cut_geometry.h"

namespace {

const TExportF4gScheme& scheme() { return f4g_scheme_record; }

bool reverse_separate() { return GetConfig()->get_reverse_export_as_separate(); }

std::string work_record(const std::string& pattern, IEntityCNC& work) {
    return ExpandWorkTemplateF4G(pattern, work, scheme());
}

std::string setup_record(IEntityCNC& work) { return work_record(scheme().esMillUniSetup, work); }

// One record per point of the flattened curve after its start, counted from 1; the depth runs
// evenly from the curve's depth to its end depth.
std::string bezier_point_records(IBezierCNC& curve) {
    const std::vector<float3> points =
        bezier_polyline3d(curve.get_origin_pointStart(), curve.get_origin_P2(), curve.get_origin_P3(),
                          curve.get_origin_pointEnd(), curve.get_depth(), curve.get_depthEnd());
    std::string records;
    for (std::size_t i = 1; i < points.size(); ++i)
        records += ExpandPointTemplateF4G(scheme().esMillBezierNextPointEnd, points[i], static_cast<int>(i), scheme());
    return records;
}

// Saw records of a straight cut: along X when both ends have the same y, along Y when they have
// the same x (a cut of no length gives both), oblique otherwise.
std::string saw_records(ISegmentCNC& line) {
    const TExportF4gScheme& s = scheme();
    const float2 a = line.get_origin_pointStart();
    const float2 b = line.get_origin_pointEnd();
    std::string records;
    if (a.y == b.y) records += ExpandTemplateF4G(s.esSawX, nullptr, &line, s, true);
    if (a.x == b.x) records += ExpandTemplateF4G(s.esSawY, nullptr, &line, s, true);
    if (a.x != b.x && a.y != b.y) records += ExpandTemplateF4G(s.esSawXY, nullptr, &line, s, true);
    return records;
}

// Saw records with a saw, a path of one element with a mill; other tools give nothing.
std::string line_records(ISegmentCNC& line) {
    switch (line.get_tool().tool_type) {
        case ttCut: return saw_records(line);
        case ttMilling: return setup_record(line) + work_record(scheme().esMillLinePointEnd, line);
        default: return {};
    }
}

// The records of one element of a path after its setup.
std::string element_records(IEntityCNC& element) {
    if (supports<ILineCNC>(&element)) return work_record(scheme().esMillLinePointEnd, element);
    if (const auto curve = query<IBezierCNC>(&element)) return bezier_point_records(*curve);
    if (supports<IArcCNC>(&element)) return work_record(scheme().esMillArcPointEnd, element);
    return {};
}

}  // namespace

void CF4G::write_drillings(IProgramCNC& program) {
    walk_drillings(program, [&](IDrillCNC& drill) { write_drill(program, drill); });
}

void CF4G::write_drill(IProgramCNC& program, IDrillCNC& drill) {
    const TExportF4gScheme& s = scheme();
    if (drill.get_depth() < 0) return;
    if (drill.get_force_inherited() && !drill.get_is_inherited()) return;
    const TSide side = drill.get_workingSide();
    const bool separate = reverse_separate();
    const std::string* pattern = nullptr;
    switch (side) {
        case Side0: pattern = &s.esDrill_0; break;
        case Side1: pattern = &s.esDrill_1; break;
        case Side2: pattern = &s.esDrill_2; break;
        case Side3: pattern = &s.esDrill_3; break;
        case Side4: pattern = &s.esDrill_4; break;
        default: pattern = separate ? &s.esDrill_R : &s.esDrill_5;
    }
    fWorks.of(side, separate) += ExpandTemplateF4G(*pattern, &program, &drill, s, true);
    // The main program has no section for the reverse face.
    if (side == Side5 && !separate)
        warn_work_left_out(drill, "f4g",
                           "drilling on the reverse face not machined; export the reverse side separately");
}

void CF4G::write_lines(IProgramCNC& program) {
    walk_standalone_lines(program, [this](ILineCNC& line) {
        if (on_top_face(line, "f4g")) top() += line_records(line);
    });
}

void CF4G::write_arcs(IProgramCNC& program) {
    walk_standalone_arcs(program, [this](IArcCNC& arc) {
        if (on_top_face(arc, "f4g")) top() += setup_record(arc) + work_record(scheme().esMillArcPointEnd, arc);
    });
}

void CF4G::write_beziers(IProgramCNC& program) {
    walk_standalone_beziers(program, [this](IBezierCNC& curve) {
        if (on_top_face(curve, "f4g")) top() += setup_record(curve) + bezier_point_records(curve);
    });
}

void CF4G::write_setup_groups(IProgramCNC& program) {
    walk_setup_groups(program, [this](ISetupGroupCNC& group, const std::vector<TPathRun>& runs) {
        if (!on_top_face(group, "f4g")) return;
        for (const TPathRun& run : runs) {
            std::string records = setup_record(group);
            for (const ComPtr<ISegmentCNC>& member : run) records += element_records(*member);
            top() += records;
        }
    });
}

void CF4G::write_outline_groups(IProgramCNC& program) {
    // Each run is one path, begun with the setup record of its first element.
    walk_top_face_outlines(
        program, "f4g",
        [this](IOutlineGroupCNC&, const TPathRun& run) {
            std::string records = setup_record(*run.front());
            for (const ComPtr<ISegmentCNC>& member : run) records += element_records(*member);
            top() += records;
        },
        [this](ISegmentCNC& member) { write_outline_member(member); });
}

void CF4G::write_outline_member(ISegmentCNC& member) {
    if (supports<ILineCNC>(&member))
        top() += line_records(member);
    else
        top() += setup_record(member) + element_records(member);
}

void CF4G::write_square_nesting(IProgramCNC& program) {
    walk_works(program, [&](IEntityCNC& e) {
        if (const auto work = query<ICutParametersCNC>(&e); work && work->get_treat_as_outline())
            top() += ExpandTemplateF4G(scheme().esSquareNesting, &program, &e, scheme(), true);
    });
}
