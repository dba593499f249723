#pragma once
// Cuts and paths: the cut parameters, the segment from a start to an end point, its three kinds
// (line, arc, Bezier curve) and the two containers of segments (outline group, setup group).
//
// Both containers answer ISegmentCNC although they hold segments: a test for segments must rule
// them out first. An outline group is also a group (IGroupCNC); a setup group is not.
#include <string>

#include "base/vector_types.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"
#include "cnc/model/work_interfaces.h"

struct ICutParametersCNC : virtual ILeafCNC {
    static constexpr GUID iid = make_guid("{FE0370D7-AC6C-4978-99FE-A232B4FA9D0E}");
    using Parent = ILeafCNC;
    virtual bool get_outline() = 0;
    // A member of a path takes the path's.
    virtual TCorrection get_correction() = 0;
    // The compensation as it applies on a mirrored part.
    virtual TCorrection get_workingCorrection() = 0;
    virtual TTypeOfCut get_typeOfCut() = 0;
    // Width of the cut.
    virtual std::string get_thicknesExp() = 0;
    // The width evaluated with the tool's size known to the calculator.
    virtual double get_thicknes() = 0;
    virtual TInsertMode get_insertMode() = 0;
    virtual std::string get_feedSpeedExp() = 0;
    virtual double get_feedSpeed() = 0;
    virtual std::string get_insertSpeedExp() = 0;
    virtual double get_insertSpeed() = 0;
    virtual bool get_treat_as_outline() = 0;
    virtual void set_outline(bool value) = 0;
    virtual void set_correction(TCorrection value) = 0;
    // Sets the compensation through the mirror mapping.
    virtual void set_workingCorrection(TCorrection value) = 0;
    virtual void set_typeOfCut(TTypeOfCut value) = 0;
    virtual void set_thicknesExp(const std::string& expression) = 0;
    virtual void set_insertMode(TInsertMode value) = 0;
    virtual void set_feedSpeedExp(const std::string& expression) = 0;
    virtual void set_insertSpeedExp(const std::string& expression) = 0;
    virtual void set_treat_as_outline(bool value) = 0;
};

struct ISegmentCNC : virtual ICutParametersCNC {
    static constexpr GUID iid = make_guid("{43A582D1-878A-4A6D-9F93-9B97B141F6AB}");
    using Parent = ICutParametersCNC;
    // In a path: the previous member's end.
    virtual TPoint2DExp get_pointStartExp() = 0;
    virtual float2 get_pointStart() = 0;
    virtual float2 get_origin_pointStart() = 0;
    virtual float2 get_total_pointStart() = 0;
    // An arc's computed end written as numbers.
    virtual TPoint2DExp get_pointEndExp() = 0;
    virtual float2 get_pointEnd() = 0;
    virtual float2 get_origin_pointEnd() = 0;
    virtual float2 get_total_pointEnd() = 0;
    virtual std::string get_depthEndExp() = 0;
    // With the path's fall-backs.
    virtual double get_depthEnd() = 0;
    // The start and end setters keep a path continuous.
    virtual void set_pointStartExp(const TPoint2DExp& point) = 0;
    virtual void set_pointEndExp(const TPoint2DExp& point) = 0;
    virtual void set_depthEndExp(const std::string& expression) = 0;
};

// Marker of straight cuts.
struct ILineCNC : virtual ISegmentCNC {
    static constexpr GUID iid = make_guid("{87D5AB7F-E4FA-400F-9755-58FB66FCDAB5}");
    using Parent = ISegmentCNC;
};

// An arc by centre and swept angle (degrees, counter-clockwise positive).
struct IArcCNC : virtual ISegmentCNC {
    static constexpr GUID iid = make_guid("{AAFFBF0D-7821-4639-B434-415C692B428A}");
    using Parent = ISegmentCNC;
    virtual TPoint2DExp get_pointCenterExp() = 0;
    virtual float2 get_pointCenter() = 0;
    virtual float2 get_origin_pointCenter() = 0;
    virtual float2 get_total_pointCenter() = 0;
    virtual std::string get_angleExp() = 0;
    virtual double get_angle() = 0;
    // The angle with the sign the working corner gives it.
    virtual double get_workingAngle() = 0;
    virtual double get_total_angle() = 0;
    virtual std::string get_radiusExp() = 0;
    // Distance from centre to start.
    virtual double get_radius() = 0;
    // Both setters move the start of the next member of a path.
    virtual void set_pointCenterExp(const TPoint2DExp& point) = 0;
    virtual void set_angleExp(const std::string& expression) = 0;
};

// A cubic Bezier curve from start to end with the control points P2 and P3.
struct IBezierCNC : virtual ISegmentCNC {
    static constexpr GUID iid = make_guid("{02B13B1E-4D2C-406A-AE8B-44BCF13D0ACE}");
    using Parent = ISegmentCNC;
    virtual TPoint2DExp get_P2Exp() = 0;
    virtual float2 get_P2() = 0;
    virtual float2 get_origin_P2() = 0;
    virtual float2 get_total_P2() = 0;
    virtual TPoint2DExp get_P3Exp() = 0;
    virtual float2 get_P3() = 0;
    virtual float2 get_origin_P3() = 0;
    virtual float2 get_total_P3() = 0;
    virtual void set_P2Exp(const TPoint2DExp& point) = 0;
    virtual void set_P3Exp(const TPoint2DExp& point) = 0;
};

// The group of the board's outline.
struct IOutlineGroupCNC : virtual ICutParametersCNC {
    static constexpr GUID iid = make_guid("{823E3A30-FD18-4AEC-B14B-B06044F1C118}");
    using Parent = ICutParametersCNC;
    // The members share the group's tool, width, compensation and insert speed.
    virtual bool get_oneOutline() = 0;
    virtual void set_oneOutline(bool value) = 0;
};

// A path of chained segments: each member starts where the previous one ends.
struct ISetupGroupCNC : virtual ICutParametersCNC {
    static constexpr GUID iid = make_guid("{E4800C2F-BFDE-4315-ABD8-96BD948DB324}");
    using Parent = ICutParametersCNC;
    // Position of the last member that is a segment and not generated, -1 when none.
    virtual int get_Last_item_pathSegment() = 0;
};
