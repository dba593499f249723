// Mirroring of the focused element or of the whole program across the panel's vertical middle
// (x) or horizontal middle (y). Works on an edge of the panel move to the opposite edge instead.
#include "cnc/editor/editor.h"
#include "cnc/editor/mirror_expression.h"

namespace {

TCorrection swapped(TCorrection correction) {
    if (correction == corrRight) return corrLeft;
    if (correction == corrLeft) return corrRight;
    return correction;
}

// A work on one of these faces moves to the opposite one, its reference corner with it.
struct FaceMove {
    TSide from;
    TSide to;
    TCorner corners_from[2];
    TCorner corners_to[2];
};

constexpr FaceMove vertical_moves[] = {{Side1, Side3, {aLB, aLT}, {aRB, aRT}},
                                       {Side3, Side1, {aRB, aRT}, {aLB, aLT}}};
constexpr FaceMove horizontal_moves[] = {{Side2, Side4, {aLB, aRB}, {aLT, aRT}},
                                         {Side4, Side2, {aLT, aRT}, {aLB, aRB}}};

// The prefix that mirrors the series angle of a work on each face (empty: the angle stays).
constexpr std::string_view vertical_work_angles[] = {mirror_angle_x_prefix, mirror_angle_y_prefix,
                                                     mirror_angle_x_prefix, {},
                                                     mirror_angle_x_prefix, mirror_angle_x_prefix};
constexpr std::string_view horizontal_work_angles[] = {mirror_angle_y_prefix, mirror_angle_x_prefix, {},
                                                       mirror_angle_x_prefix, {},
                                                       mirror_angle_x_prefix};

class ProgramMirror {
public:
    explicit ProgramMirror(bool vertical) : _vertical(vertical) {}

    // The focused element alone; an outline group stays as it is.
    void focused(const ComPtr<IEntityCNC>& element) {
        if (!work_or_segment(element, true) && is_group_or_path(element)) group(*element);
    }

    // Every top-level element; a top-level outline group keeps its own values but not its segments'.
    void program(IEntityCNC& program) {
        for (int i = 0, n = program.get_count(); i < n; ++i) {
            const ComPtr<IEntityCNC> child = program.get_item(i);
            if (supports<IOutlineGroupCNC>(child))
                contents(*child);
            else
                member(child);
        }
    }

private:
    static bool is_group_or_path(const ComPtr<IEntityCNC>& e) {
        return (supports<IGroupCNC>(e) && !supports<IOutlineGroupCNC>(e)) || supports<ISetupGroupCNC>(e);
    }

    void member(const ComPtr<IEntityCNC>& element) {
        if (work_or_segment(element, false)) return;
        if (is_group_or_path(element)) group(*element);
    }

    // Drillings, segments and helper points, asked in that order; false for any other kind.
    bool work_or_segment(const ComPtr<IEntityCNC>& element, bool is_focused) {
        if (const auto drill = query<IDrillCNC>(element)) {
            work(*drill);
        } else if (const auto line = query<ILineCNC>(element)) {
            segment(*line, is_focused);
        } else if (const auto arc = query<IArcCNC>(element)) {
            segment(*arc, is_focused);
        } else if (const auto bezier = query<IBezierCNC>(element)) {
            segment(*bezier, is_focused);
        } else if (const auto helper = query<IHelperCNC>(element)) {
            work(*helper);
        } else {
            return false;
        }
        return true;
    }

    void contents(IEntityCNC& parent) {
        for (int i = 0, n = parent.get_count(); i < n; ++i) member(parent.get_item(i));
    }

    void group(IEntityCNC& element) {
        TSerie serie = element.get_serie();
        TPoint3DExp offset = element.get_offset_exp();
        coordinate(offset) = mirror_expression(coordinate(offset), mirror_group_prefix);
        mirror_angle(serie, angle_prefix());
        element.set_offset_exp(offset);
        element.set_serie(serie);
        if (const auto path = query<ISetupGroupCNC>(&element)) path->set_correction(swapped(path->get_correction()));
        contents(element);
    }

    // A drilling or a helper point.
    template <class Work>
    void work(Work& element) {
        TSerie serie = element.get_serie();
        TPoint3DExp point = element.get_point_expression();
        if (const FaceMove* move = face_move(element.get_side())) {
            // A coordinate mirrored before stands for a work put there on purpose: it stays.
            if (!is_mirrored_expression(coordinate(point), work_prefix())) {
                element.set_side(move->to);
                for (int i = 0; i < 2; ++i)
                    if (element.get_cornerIN() == move->corners_from[i]) {
                        element.set_cornerIN(move->corners_to[i]);
                        break;
                    }
            }
        } else {
            mirror_coordinate(point);
            element.set_point_expression(point);
        }
        const auto side = static_cast<std::size_t>(element.get_side());
        const auto& angles = _vertical ? vertical_work_angles : horizontal_work_angles;
        if (side < std::size(angles)) mirror_angle(serie, angles[side]);
        element.set_serie(serie);
    }

    void segment(ISegmentCNC& element, bool is_focused) {
        TSerie serie = element.get_serie();
        // A later member of a path starts where the member before it ends, mirrored already.
        const bool with_start = is_focused || element.get_setup_index() <= 0;
        TPoint2DExp start = element.get_pointStartExp();
        TPoint2DExp end = element.get_pointEndExp();
        mirror_coordinate(end);
        if (with_start) {
            mirror_coordinate(start);
            element.set_pointStartExp(start);
        }
        element.set_pointEndExp(end);
        if (const auto arc = query<IArcCNC>(&element)) {
            TPoint2DExp centre = arc->get_pointCenterExp();
            mirror_coordinate(centre);
            arc->set_pointCenterExp(centre);
            arc->set_angleExp(mirror_expression(arc->get_angleExp(), mirror_arc_angle_prefix));
        } else if (const auto bezier = query<IBezierCNC>(&element)) {
            TPoint2DExp p2 = bezier->get_P2Exp();
            TPoint2DExp p3 = bezier->get_P3Exp();
            mirror_coordinate(p2);
            mirror_coordinate(p3);
            bezier->set_P2Exp(p2);
            bezier->set_P3Exp(p3);
        }
        mirror_angle(serie, angle_prefix());
        element.set_serie(serie);
        element.set_correction(swapped(element.get_correction()));
    }

    const FaceMove* face_move(TSide side) const {
        for (const FaceMove& move : _vertical ? vertical_moves : horizontal_moves)
            if (move.from == side) return &move;
        return nullptr;
    }

    template <class Point>
    std::string& coordinate(Point& point) const {
        return _vertical ? point.x : point.y;
    }
    template <class Point>
    void mirror_coordinate(Point& point) const {
        coordinate(point) = mirror_expression(coordinate(point), work_prefix());
    }
    std::string_view work_prefix() const { return _vertical ? mirror_work_x_prefix : mirror_work_y_prefix; }
    std::string_view angle_prefix() const { return _vertical ? mirror_angle_x_prefix : mirror_angle_y_prefix; }
    static void mirror_angle(TSerie& serie, std::string_view prefix) {
        if (!prefix.empty()) serie.angleExp = mirror_expression(serie.angleExp, prefix);
    }

    bool _vertical;
};

}  // namespace

void CEditor::mirror(bool vertical) {
    change_program([&] {
        clear_generated();  // also drops a focus on a generated element: the whole program is mirrored
        ProgramMirror mirroring(vertical);
        if (_focused)
            mirroring.focused(_focused);
        else
            mirroring.program(*_cnc);
        return true;
    });
}
