#pragma once
// A cut: a work that moves a tool from a start to an end point, with its cut parameters (width,
// compensation, speeds, insert mode). Lines, arcs and Bezier curves are segments; so are the
// outline and setup groups, which hold segments as their members.
//
// A member of a path (setup group) shares the path's tool, width, compensation and corner,
// starts where the member before it ends, and takes its depth from the members before it when
// it has none of its own. A member of an outline group with one outline shares the group's
// tool, width, compensation and insert speed.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "cnc/model/leaf.h"
#include "cnc/model/path_memory.h"

class CSegment;

// Reaches the segment behind a member reference: a path reads its members' stored values.
// Internal to the model.
struct ISegmentObjectCNC : virtual IInterface {
    static constexpr GUID iid = make_guid("{3F6E2A71-8C1B-4D5E-9A0F-52B7C4D19E63}");
    using Parent = IInterface;
    virtual CSegment* segment_object() = 0;
};

// The segment behind a reference; nil for nil and for elements that are not segments.
CSegment* segment_of(IInterface* element);
template <class I>
CSegment* segment_of(const ComPtr<I>& element) {
    return segment_of(static_cast<IInterface*>(element.get()));
}

class CSegment : public TLeaf, public virtual ISegmentCNC, public virtual ISegmentObjectCNC {
public:
    explicit CSegment(CCNC* owner, EntityId id = new_entity_id()) : TLeaf(owner, std::move(id)) {}
    // The working side and the glued-end flags are not copied here (the segment kinds copy them).
    CSegment(CCNC* owner, IEntityCNC* tmpl);
    CSegment(CCNC* owner, IEntityCNC* tmpl, int ix);

    // ILeafCNC, as a cut.
    // The tool of the index the member shares (see above), from the table unchanged. Without a
    // tool the empty tool of the segment's own type; a missing tool keeps its reference (see
    // missing_tool) and raises the error flag. Nothing is stored.
    TTool get_tool() override;
    // An empty depth in a path falls back on the members before (see inherited_depth).
    double get_depth() override;
    // Also makes the tool's size the value of "_TOOL_DIMENSION_".
    void set_tool(const TTool& tool) override;
    void set_depth_expression(const std::string& expression) override;

    // ICutParametersCNC
    bool get_outline() override { return _outline; }
    TCorrection get_correction() override;
    TCorrection get_workingCorrection() override;
    TTypeOfCut get_typeOfCut() override { return _typeOfCut; }
    std::string get_thicknesExp() override { return _thicknesExp; }
    // The width with "_TOOL_DIMENSION_" set to the size of the segment's tool; NaN without one.
    double get_thicknes() override;
    TInsertMode get_insertMode() override { return _insertMode; }
    std::string get_feedSpeedExp() override { return _feedSpeedExp; }
    // An empty speed is NaN without error.
    double get_feedSpeed() override;
    std::string get_insertSpeedExp() override { return _insertSpeedExp; }
    double get_insertSpeed() override;
    bool get_treat_as_outline() override { return _treat_as_outline; }
    void set_outline(bool value) override { assign(_outline, value); }
    void set_correction(TCorrection value) override { assign(_correction, value); }
    void set_workingCorrection(TCorrection value) override;
    void set_typeOfCut(TTypeOfCut value) override { assign(_typeOfCut, value); }
    void set_thicknesExp(const std::string& expression) override { assign(_thicknesExp, expression); }
    void set_insertMode(TInsertMode value) override { assign(_insertMode, value); }
    void set_feedSpeedExp(const std::string& expression) override { assign(_feedSpeedExp, expression); }
    void set_insertSpeedExp(const std::string& expression) override { assign(_insertSpeedExp, expression); }
    void set_treat_as_outline(bool value) override { assign(_treat_as_outline, value); }

    // ISegmentCNC
    TPoint2DExp get_pointStartExp() override;
    float2 get_pointStart() override { return evaluate_point(get_pointStartExp()); }
    float2 get_origin_pointStart() override { return origin_of(get_pointStart()); }
    float2 get_total_pointStart() override { return total_of(get_pointStart()); }
    TPoint2DExp get_pointEndExp() override { return _pointEndExp; }
    float2 get_pointEnd() override { return evaluate_point(_pointEndExp); }
    float2 get_origin_pointEnd() override { return origin_of(get_pointEnd()); }
    float2 get_total_pointEnd() override { return total_of(get_pointEnd()); }
    std::string get_depthEndExp() override { return _depthEndExp; }
    double get_depthEnd() override;
    void set_pointStartExp(const TPoint2DExp& point) override;
    void set_pointEndExp(const TPoint2DExp& point) override;
    void set_depthEndExp(const std::string& expression) override;

    CSegment* segment_object() override { return this; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;
    bool tool_missing() override;

    // A point evaluated; NaN raises the error flag where point_errors_count.
    float2 evaluate_point(const TPoint2DExp& point);
    // Whether a NaN point is an error of this element (not of an outline group, whose points
    // are not cut).
    virtual bool point_errors_count() { return true; }
    // Whether the end follows from the start (an arc), and that end for a start value.
    virtual bool end_follows_start() { return false; }
    virtual float2 end_after(const float2& start) { return get_pointEnd(); }

    // What line, arc and Bezier copies take beyond the segment values: the working side and the
    // glued-end flags.
    void copy_face_values(IEntityCNC* tmpl);
    // Series copy ix >= 1 of tmpl: the points move ix steps along tmpl's series.
    void shift_for_serie(IEntityCNC* tmpl, int ix, std::initializer_list<TPoint2DExp*> points);

    // The path this segment is a member of, with its position; nil and -1 outside a path.
    CEntity* path_of(int& position);
    // The start of member `position` of `path`: its own start for the first member and after a
    // member that is no segment, else the end of the member before.
    static TPoint2DExp member_start(CEntity& path, int position);
    // The end of arc member `position` of `path`. A run of arcs is walked once, forward from
    // the last member whose end does not follow its start (or is remembered), and the ends are
    // remembered for the path's epoch.
    static float2 arc_end(CEntity& path, int position);
    // The first non-empty end depth or depth of the members of `path` from `position` back to
    // the first (end depth before depth within a member); empty when none has one. Remembered
    // per member for the path's stamp.
    static std::string inherited_depth(CEntity& path, int position);
    // The next member of this segment's path takes `start` as its start, and the arcs after it
    // theirs from the ends before them, as far as a start changes.
    void pass_start_on(const TPoint2DExp& start);
    // After a change of the computed end of this arc in a path: the next member starts there.
    void pass_end_on();
    // What a setup group remembers of its members; nil for other segments.
    virtual PathMemory* path_memory() { return nullptr; }
    // A stored text of this member of a path changed: its path forgets what it remembered.
    void path_changed();
    // Assigns a text the members after this one may read, and reports the change.
    void assign_path_text(std::string& field, const std::string& value);

    bool _outline = false;
    TCorrection _correction = corrCentral;
    TTypeOfCut _typeOfCut = cLine;
    std::string _thicknesExp;
    TInsertMode _insertMode = imDepth;
    std::string _feedSpeedExp;
    std::string _insertSpeedExp;
    bool _treat_as_outline = false;
    TPoint2DExp _pointStartExp;
    TPoint2DExp _pointEndExp;  // not used by arcs, whose end is computed
    std::string _depthEndExp;

private:
    static PathMemory* memory_of(CEntity& path);

    void copy_segment_values(IEntityCNC* tmpl);
    // The group whose cut parameters this member shares: its path, or its outline group when
    // that has one outline; nil otherwise. is_path tells which.
    CSegment* sharing_group(bool& is_path);
    // The one-outline group this segment is a member of; nil for any other parent.
    CSegment* one_outline_group();
    // Speeds: NaN is an error only where the expression is not empty.
    double speed_of(const std::string& expression);

    // Remembered for the path (see PathMemory): this arc's end, and the depth found from here back.
    std::uint64_t _end_epoch = 0;
    float2 _end_value;
    std::uint64_t _depth_stamp = 0;
    std::string _depth_found;
};
