/*
 * Appends a new line, arc or Bezier curve to the end of a path. Each continue_ function first
 * reads where the path's last segment ends, then has the path's owner make the new element. It
 * moves that element into the path with join_path, which also copies the path's cutting values.
 * Its start is set to that end, or to fixed points when the path is empty, and set_depths runs
 * last. path_of finds the path to continue from a selected entity.
 */
#include "cnc/editor/path_continuation.h"

#include <optional>

namespace {

// Where the new member starts: the end of the path's last segment, none in an empty path.
std::optional<TPoint2DExp> end_of_path(ISetupGroupCNC& path) {
    // A negative index means the path holds no segment yet, which the callers turn into fixed
    // starting points.
    const int last = path.get_Last_item_pathSegment();
    if (last < 0) return std::nullopt;
    return query<ISegmentCNC>(path.get_item(last))->get_pointEndExp();
}

// The point dx, dy away from p, written as text after p's expressions ("" adds nothing).
TPoint2DExp moved(const TPoint2DExp& p, const char* dx, const char* dy) { return {p.x + dx, p.y + dy}; }

// Moves the member into the path, then copies the path's side, tool, corners, correction, cut
// type, thickness and speeds, so the member cuts like the path.
void join_path(ISegmentCNC& member, const ComPtr<ISetupGroupCNC>& path, const char* name) {
    member.move_to(path);
    member.set_name(name);
    member.set_side(path->get_side());
    member.set_workingSide(path->get_workingSide());
    member.set_tool(path->get_tool());
    member.set_through(path->get_through());
    member.set_glueEndX(path->get_glueEndX());
    member.set_glueEndY(path->get_glueEndY());
    member.set_cornerIN(path->get_cornerIN());
    member.set_workingCorner(path->get_workingCorner());
    member.set_correction(path->get_correction());
    member.set_workingCorrection(path->get_workingCorrection());
    member.set_typeOfCut(path->get_typeOfCut());
    member.set_thicknesExp(path->get_thicknesExp());
    member.set_insertMode(path->get_insertMode());
    member.set_feedSpeedExp(path->get_feedSpeedExp());
    member.set_insertSpeedExp(path->get_insertSpeedExp());
}

// An empty depth makes the member take the depth of the one before it.
void set_depths(ISegmentCNC& member, bool after_segment) {
    // In an empty path the member gets the depth expression "LPZ" instead of inheriting one.
    member.set_depth_expression(after_segment ? "" : "LPZ");
    member.set_depthEndExp("");
}

}  // namespace

ComPtr<ISetupGroupCNC> path_of(const ComPtr<IEntityCNC>& entity) {
    if (!entity) return {};
    // The parent is asked first, so a segment inside a path gives that path; otherwise the entity
    // counts only if it is a path itself.
    if (auto path = query<ISetupGroupCNC>(entity->get_parent())) return path;
    return query<ISetupGroupCNC>(entity);
}

ComPtr<ILineCNC> continue_path_with_line(const ComPtr<ISetupGroupCNC>& path) {
    const std::optional<TPoint2DExp> end = end_of_path(*path);
    const ComPtr<ILineCNC> line = path->get_owner()->new_line();
    join_path(*line, path, "Line");
    const TPoint2DExp start = end.value_or(point2d_exp("0", "0"));
    line->set_pointStartExp(start);
    // The offset is appended as text: an end of ("a", "b") gives the end ("a+50", "b"). An empty
    // path instead gets (0,0) to (50,0).
    line->set_pointEndExp(end ? moved(start, "+50", "") : point2d_exp("50", "0"));
    set_depths(*line, end.has_value());
    return line;
}

ComPtr<IArcCNC> continue_path_with_arc(const ComPtr<ISetupGroupCNC>& path) {
    const std::optional<TPoint2DExp> end = end_of_path(*path);
    const ComPtr<IArcCNC> arc = path->get_owner()->new_arc();
    join_path(*arc, path, "Arc");
    const TPoint2DExp start = end.value_or(point2d_exp("0", "50"));
    arc->set_pointStartExp(start);
    // The centre lies 50 right of and 50 above the start, and the sweep is 90.
    arc->set_pointCenterExp(end ? moved(start, "+50", "+50") : point2d_exp("50", "50"));
    arc->set_angleExp("90");
    set_depths(*arc, end.has_value());
    return arc;
}

ComPtr<IBezierCNC> continue_path_with_bezier(const ComPtr<ISetupGroupCNC>& path) {
    const std::optional<TPoint2DExp> end = end_of_path(*path);
    const ComPtr<IBezierCNC> bezier = path->get_owner()->new_bezier();
    join_path(*bezier, path, "Bezier");
    const TPoint2DExp start = end.value_or(point2d_exp("0", "0"));
    bezier->set_pointStartExp(start);
    if (end) {
        // P2 lies 150 above the start and P3 lies 150 above the end, 100 to the right.
        bezier->set_pointEndExp(moved(start, "+100", ""));
        bezier->set_P2Exp(moved(start, "", "+150"));
        bezier->set_P3Exp(moved(start, "+100", "+150"));
    } else {
        bezier->set_pointEndExp(point2d_exp("100", "0"));
        bezier->set_P2Exp(point2d_exp("0", "150"));
        bezier->set_P3Exp(point2d_exp("100", "150"));
    }
    set_depths(*bezier, end.has_value());
    return bezier;
}
