#pragma once
// What each work is drawn from, read from the model in one pass. The works layer keeps, per group,
// the values it was built from: a repaint reads again only the groups whose sources changed, and
// builds only those whose values changed, instead of building every group and comparing the objects.
#include <array>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "base/vector_types.h"
#include "cnc/expression/calc_stamp.h"
#include "cnc/model/model_enums.h"
#include "cnc/view/work_sources.h"

struct IInterface;

namespace scene {
class Group;
struct Material;
}  // namespace scene

// Where a segment stands in a path: the start shows a direction cone and a tool circle, the end
// an end cap. A segment outside a path is both.
struct PathPlace {
    bool starts;
    bool ends;
    bool operator==(const PathPlace&) const = default;
};

// What every cut is drawn from: its ends (millimetres from the origin corner), its depths at
// them, the width of its band and the tool's side of the path.
struct CutValues {
    PathPlace place;
    float2 S, E;
    double dS, dE;
    double width;
    TCorrection c;
    bool operator==(const CutValues&) const = default;
};

struct DrillValues {
    float3 at;
    double d, D;
    TSide side;
    TCorner corner;
    bool operator==(const DrillValues&) const = default;
};

struct HelperValues {
    float3 at;
    TSide side;
    TCorner corner;
    bool operator==(const HelperValues&) const = default;
};

struct LineValues {
    CutValues cut;
    bool saw;
    TCorner corner;
    bool operator==(const LineValues&) const = default;
};

struct ArcValues {
    CutValues cut;
    float2 C;
    double angle;  // degrees
    float3 q1, q2;
    TCorner corner;
    bool operator==(const ArcValues&) const = default;
};

struct BezierValues {
    CutValues cut;
    float2 P2, P3;
    TCorner corner;
    bool operator==(const BezierValues&) const = default;
};

struct WorkValues {
    IInterface* tag;  // the work
    bool focused;     // it or an ancestor is focused
    bool exported;    // exported on its whole path
    std::variant<DrillValues, HelperValues, LineValues, ArcValues, BezierValues> shape;
    bool operator==(const WorkValues&) const = default;
};

// What every work's look shares: the board, the drawing switches and the materials.
struct WorksLook {
    double T = 0, L = 0, W = 0;
    bool help_lines = false, directions = false, axes = false;
    std::array<const scene::Material*, 6> materials{};
    bool operator==(const WorksLook&) const = default;
};

// The works layer's groups, what each was built from, and what its reading depended on.
struct WorksMemory {
    struct Slot {
        const scene::Group* group = nullptr;
        uint64_t revision = 0;
        std::vector<WorkValues> values;
        // The reading is kept while all of these are as they were. Only a reading of the model's
        // own elements that left them and the calculator as it found them is kept at all.
        bool keepable = false;
        CalcStamp stamp;
        bool contour_before = false, contour_after = false;  // whether the contour pass was still open
        ElementsStamp elements;
        std::vector<int32_t> tools;
    };
    WorksLook look;
    std::optional<ProgramSources> program;  // after the last paint
    std::vector<Slot> groups;
};
