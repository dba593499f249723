/*
 * Implements a segment's stored cut parameters and points, and the rules by which a member reads
 * shared values from its group. Reads of tool, width, compensation and insert speed go through
 * sharing_group. Starts and inherited depths walk back along the path through member_start,
 * arc_end and inherited_depth, which remember results in the path's PathMemory under its epoch or
 * stamp. The point setters run inside an update scope, clear that memory through path_changed, and
 * push new starts forward to the following members.
 */
#include "cnc/model/segment.h"

#include <cmath>
#include <limits>
#include <vector>

#include "base/tapi/interface_cast.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/number_texts.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/serie_position.h"
#include "cnc/model/work_tool.h"

namespace {

// Swaps left and right only while part_mirrored is set; any other correction passes through
// unchanged.
TCorrection mirrored(TCorrection correction) {
    if (!part_mirrored) return correction;
    if (correction == corrRight) return corrLeft;
    if (correction == corrLeft) return corrRight;
    return correction;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

}  // namespace

CSegment* segment_of(IInterface* element) {
    auto object = query<ISegmentObjectCNC>(element);
    return object ? object->segment_object() : nullptr;
}

// ---- construction ----------------------------------------------------------------------------

CSegment::CSegment(CCNC* owner, IEntityCNC* tmpl) : TLeaf(owner, tmpl) { copy_segment_values(tmpl); }

// A series copy: the same values as the template, and ix tells the copy's place in the series.
CSegment::CSegment(CCNC* owner, IEntityCNC* tmpl, int ix) : TLeaf(owner, tmpl, ix) { copy_segment_values(tmpl); }

// The working side and glued-end flags are reset here, not copied; the segment kinds that need
// them call copy_face_values afterwards.
void CSegment::copy_segment_values(IEntityCNC* tmpl) {
    auto segment = as_interface<ISegmentCNC>(tmpl);
    _outline = segment->get_outline();
    _correction = segment->get_correction();
    _typeOfCut = segment->get_typeOfCut();
    _thicknesExp = segment->get_thicknesExp();
    _insertMode = segment->get_insertMode();
    _feedSpeedExp = segment->get_feedSpeedExp();
    _insertSpeedExp = segment->get_insertSpeedExp();
    _treat_as_outline = segment->get_treat_as_outline();
    _side = segment->get_side();
    _tool = segment->get_tool();
    _depth_expression = segment->get_depth_expression();
    _depthEndExp = segment->get_depthEndExp();
    _through = segment->get_through();
    _pointStartExp = segment->get_pointStartExp();
    _pointEndExp = segment->get_pointEndExp();
    _workingSide = Side0;
    _glueEndX = false;
    _glueEndY = false;
}

void CSegment::copy_face_values(IEntityCNC* tmpl) {
    auto work = as_interface<ILeafCNC>(tmpl);
    _workingSide = work->get_workingSide();
    _glueEndX = work->get_glueEndX();
    _glueEndY = work->get_glueEndY();
}

void CSegment::shift_for_serie(IEntityCNC* tmpl, int ix, std::initializer_list<TPoint2DExp*> points) {
    if (ix < 1) return;
    const TSerie serie = tmpl->get_serie();
    // Each listed point is replaced in place, so the caller passes the addresses of the copy's own
    // point fields.
    for (TPoint2DExp* point : points) *point = serie_point2d_exp(*point, serie, _side, ix);
}

bool CSegment::get_interface(const GUID& iid, void** obj) {
    return answer<ISegmentCNC, ISegmentObjectCNC>(this, iid, obj) || TLeaf::get_interface(iid, obj);
}

// ---- where a member's values come from -------------------------------------------------------

CSegment* CSegment::sharing_group(bool& is_path) {
    IEntityCNC* parent = _parent;
    // A setup-group parent takes precedence; an outline group is consulted only when the parent is
    // not a path.
    is_path = supports<ISetupGroupCNC>(parent);
    if (is_path) return segment_of(parent);
    return one_outline_group();
}

CSegment* CSegment::one_outline_group() {
    auto outline = query<IOutlineGroupCNC>(static_cast<IEntityCNC*>(_parent));
    // An outline group without one outline shares nothing, so its members use their own values.
    return outline && outline->get_oneOutline() ? segment_of(outline) : nullptr;
}

CEntity* CSegment::path_of(int& position) {
    position = get_setup_index();
    // A negative setup index means the parent is not a path, and the position stays negative.
    return position >= 0 ? _parent : nullptr;
}

PathMemory* CSegment::memory_of(CEntity& path) {
    CSegment* group = segment_of(static_cast<IEntityCNC*>(&path));
    return group ? group->path_memory() : nullptr;
}

void CSegment::path_changed() {
    // Only a parent that is a setup group has memory, so for other parents this changes nothing.
    if (_parent)
        if (PathMemory* memory = memory_of(*_parent)) memory->changed();
}

TPoint2DExp CSegment::member_start(CEntity& path, int position) {
    CSegment* before = segment_of(path.get_item(position - 1));
    // A member that is no segment ends no path: the one after it starts on its own.
    if (!before) return segment_of(path.get_item(position))->_pointStartExp;
    if (!before->end_follows_start()) return before->get_pointEndExp();
    // The member before is an arc, so its end is computed rather than stored.
    return float2_to_point2d_exp(arc_end(path, position - 1));
}

float2 CSegment::arc_end(CEntity& path, int position) {
    PathMemory* memory = memory_of(path);
    // An epoch of 0 (no memory) disables both reading and writing remembered ends.
    const std::uint64_t epoch = memory ? memory->epoch() : 0;
    std::vector<CSegment*> run;  // arcs whose ends are to be computed, last first
    TPoint2DExp point;
    // Walks back from position, collecting arcs until a base point is found. For members line,
    // arc, arc, arc_end(path, 2) collects arcs 2 and 1 and takes the line's end expression as the
    // base; the forward loop then computes arc 1's end from that base and arc 2's end from arc 1's
    // end.
    for (int j = position;; --j) {
        CSegment* member = segment_of(path.get_item(j));
        if (j < position) {
            if (!member) {
                // A non-segment before the run leaves the earliest collected arc to start from its
                // own stored start.
                point = run.back()->_pointStartExp;
                break;
            }
            if (!member->end_follows_start()) {
                point = member->get_pointEndExp();
                break;
            }
        }
        if (epoch != 0 && member->_end_epoch == epoch) {
            // When the requested arc itself is remembered, nothing is computed at all.
            if (run.empty()) return member->_end_value;
            point = float2_to_point2d_exp(member->_end_value);
            break;
        }
        run.push_back(member);
        if (j == 0) {
            point = member->_pointStartExp;
            break;
        }
    }
    float2 end;
    for (auto it = run.rbegin(); it != run.rend(); ++it) {
        CSegment* arc = *it;
        end = arc->end_after(arc->evaluate_point(point));
        // NaN ends are not remembered, so they are computed again on the next call.
        if (epoch != 0 && !std::isnan(end.x) && !std::isnan(end.y)) {
            arc->_end_epoch = epoch;
            arc->_end_value = end;
        }
        point = float2_to_point2d_exp(end);
    }
    if (memory) memory->confirm(epoch);
    return end;
}

std::string CSegment::inherited_depth(CEntity& path, int position) {
    PathMemory* memory = memory_of(path);
    const std::uint64_t stamp = memory ? memory->stamp() : 0;
    std::vector<CSegment*> searched;
    std::string found;
    // Non-segment members are skipped and do not stop the search.
    for (int j = position; j >= 0; --j) {
        CSegment* member = segment_of(path.get_item(j));
        if (!member) continue;
        if (stamp != 0 && member->_depth_stamp == stamp) {
            found = member->_depth_found;
            break;
        }
        // A member is recorded before its own texts are tested, so the member that supplies the
        // depth also remembers it.
        searched.push_back(member);
        if (!member->_depthEndExp.empty()) {
            found = member->_depthEndExp;
            break;
        }
        if (!member->_depth_expression.empty()) {
            found = member->_depth_expression;
            break;
        }
    }
    // An empty result is remembered too, so a search that found nothing is not repeated under the
    // same stamp.
    if (stamp != 0)
        for (CSegment* member : searched) {
            member->_depth_stamp = stamp;
            member->_depth_found = found;
        }
    return found;
}

// ---- tool and depth --------------------------------------------------------------------------

TTool CSegment::get_tool() {
    bool is_path = false;
    CSegment* group = sharing_group(is_path);
    // The index comes from the sharing group, but the empty-tool type below always comes from this
    // segment's own tool.
    const TTool& reference = group ? group->_tool : _tool;
    if (auto found = table_tool(reference.tool_indx)) return *found;
    // An index of -1 means no tool was chosen; this is not treated as an error.
    if (reference.tool_indx == -1) return empty_tool(_tool.tool_type);
    if (refers_to_tool()) raise_error();
    return missing_tool(reference, _tool.tool_type);
}

bool CSegment::tool_missing() {
    bool is_path = false;
    CSegment* group = sharing_group(is_path);
    const TTool& reference = group ? group->_tool : _tool;
    // Uses the same rule as get_tool, so it is true exactly where get_tool would take the
    // missing-tool branch.
    return refers_to_tool() && reference.tool_indx != -1 && !table_tool(reference.tool_indx);
}

void CSegment::set_tool(const TTool& tool) {
    // An unchanged tool neither touches the tool dimension nor notifies.
    if (tool == _tool) return;
    _tool = tool;
    if (tool.tool_dimension.empty())
        forget_tool_dimension();
    else
        assign_tool_dimension(tool.tool_dimension);
    notify_changed();
}

void CSegment::assign_path_text(std::string& field, const std::string& value) {
    if (field == value) return;
    field = value;
    // The path forgets its remembered ends and depths before listeners hear of the change, so
    // anything they read is computed afresh.
    path_changed();
    notify_changed();
}

void CSegment::set_depth_expression(const std::string& expression) {
    assign_path_text(_depth_expression, expression);
}

void CSegment::set_depthEndExp(const std::string& expression) { assign_path_text(_depthEndExp, expression); }

double CSegment::get_depth() {
    std::string depth = _depth_expression;
    if (depth.empty()) {
        int position = -1;
        // The first member of a path inherits nothing, because the search starts at the member
        // before; a member with no depth of its own otherwise takes the nearest earlier end depth
        // or depth.
        if (CEntity* path = path_of(position); path && position > 0) depth = inherited_depth(*path, position - 1);
        // A one-outline group is milled as one path: a member without a depth runs at the group's.
        else if (CSegment* group = one_outline_group()) return group->get_depth();
    }
    return evaluate(depth);
}

double CSegment::get_depthEnd() {
    // Unlike get_depth, the inherited search starts at this member itself, so its own depth is
    // used when it has no end depth.
    if (!_depthEndExp.empty()) return evaluate(_depthEndExp);
    int position = -1;
    if (CEntity* path = path_of(position)) {
        std::string depth = inherited_depth(*path, position);
        // An empty inherited depth yields NaN without evaluating anything.
        return depth.empty() ? kNaN : evaluate(depth);
    }
    if (_depth_expression.empty())
        if (CSegment* group = one_outline_group()) return group->get_depth();
    // Outside a path, a non-empty own depth is calculated directly with CalculCNC rather than
    // through evaluate.
    return CalculCNC().CalcToFloat(_depth_expression);
}

// ---- cut parameters --------------------------------------------------------------------------

TCorrection CSegment::get_correction() {
    bool is_path = false;
    CSegment* group = sharing_group(is_path);
    // A member of a path or a one-outline group reads the group's compensation and ignores its
    // own.
    return group ? group->_correction : _correction;
}

TCorrection CSegment::get_workingCorrection() { return mirrored(get_correction()); }

void CSegment::set_workingCorrection(TCorrection value) {
    // The value is stored mirrored so that get_workingCorrection mirrors it back. With
    // part_mirrored set, setting corrLeft stores corrRight, and get_workingCorrection returns
    // corrLeft again.
    _correction = mirrored(value);
    notify_changed();
}

double CSegment::get_thicknes() {
    bool is_path = false;
    CSegment* group = sharing_group(is_path);
    // The tool as get_tool finds it, looked up once: without one in the table there is no size.
    const auto found = table_tool((group ? group->_tool : _tool).tool_indx);
    if (!found) {
        // The previous tool size is dropped so the width expression cannot see a stale size.
        forget_tool_dimension();
        raise_error();
        return kNaN;
    }
    // The tool's size is set before the width is evaluated, because the width expression may refer
    // to it.
    assign_tool_dimension(found->tool_dimension);
    return evaluate(group ? group->_thicknesExp : _thicknesExp);
}

double CSegment::speed_of(const std::string& expression) {
    // An empty speed returns NaN without going through evaluate.
    if (expression.empty()) return kNaN;
    return evaluate(expression);
}

double CSegment::get_feedSpeed() { return speed_of(_feedSpeedExp); }

double CSegment::get_insertSpeed() {
    bool is_path = false;
    CSegment* group = sharing_group(is_path);
    // A path does not share its insert speed; only a one-outline group does.
    return speed_of(group && !is_path ? group->_insertSpeedExp : _insertSpeedExp);
}

// ---- points ----------------------------------------------------------------------------------

float2 CSegment::evaluate_point(const TPoint2DExp& point) {
    // When NaN points are not this element's errors, the point is only valued and no error is
    // raised.
    if (point_errors_count()) return evaluate(point);
    return value_of(point);
}

TPoint2DExp CSegment::get_pointStartExp() {
    int position = -1;
    CEntity* path = path_of(position);
    // The first member of a path, or a segment outside any path, uses its own stored start.
    if (!path || position == 0) return _pointStartExp;
    return member_start(*path, position);
}

void CSegment::set_pointStartExp(const TPoint2DExp& point) {
    if (point == _pointStartExp) return;
    // Outside a path (a segment being read, for one) no other member follows the point.
    if (!_parent) return assign(_pointStartExp, point);
    UpdateScope update(get_owner().get());
    // The start is stored before the member before is updated. That member's set_pointEndExp
    // passes the point back here, finds it unchanged and returns, which ends the chain.
    _pointStartExp = point;
    path_changed();
    int position = -1;
    if (CEntity* path = path_of(position)) {
        if (position > 0)
            if (CSegment* before = segment_of(path->get_item(position - 1)); before && !before->end_follows_start())
                before->set_pointEndExp(point);
        // Moving the start of an arc moves its end, so the members after it must follow.
        if (end_follows_start()) pass_end_on();
    }
    notify_changed();
}

void CSegment::set_pointEndExp(const TPoint2DExp& point) {
    if (point == _pointEndExp) return;
    if (!_parent) return assign(_pointEndExp, point);
    UpdateScope update(get_owner().get());
    _pointEndExp = point;
    path_changed();
    // Each setter returns early on an unchanged value, so the chain of following members stops at
    // the first start that is already correct.
    pass_start_on(point);
    notify_changed();
}

void CSegment::pass_start_on(const TPoint2DExp& start) {
    int position = -1;
    CEntity* path = path_of(position);
    // The last member of a path has no follower to update.
    if (!path || position + 1 >= path->get_count()) return;
    // A following member that is not a segment keeps its own start.
    if (auto next = query<ISegmentCNC>(path->get_item(position + 1))) next->set_pointStartExp(start);
}

void CSegment::pass_end_on() {
    int position = -1;
    CEntity* path = path_of(position);
    if (!path || position + 1 >= path->get_count()) return;
    // What set_pointStartExp of each following member would do, one member after the other:
    // each end is computed once instead of again from the start of the run for every member.
    float2 end = get_pointEnd();
    // The walk stops at a non-segment member, at a start that is already correct, or after the
    // first member that is not an arc.
    for (int m = position + 1, n = path->get_count(); m < n; ++m) {
        CSegment* next = segment_of(path->get_item(m));
        if (!next) return;
        TPoint2DExp start = float2_to_exp(end);
        if (start == next->_pointStartExp) return;
        next->_pointStartExp = start;  // the member before is an arc: nothing goes back to it
        next->path_changed();
        const bool follows = next->end_follows_start();
        // The next end is computed only when another member follows and needs it.
        if (follows && m + 1 < n) end = next->end_after(next->evaluate_point(float2_to_point2d_exp(end)));
        next->notify_changed();
        if (!follows) return;
    }
}
