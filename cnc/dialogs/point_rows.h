#pragma once
// The three rows X, Y, Z of a point of expressions: a drilling's or helper point's position
// (Tags 300 to 302), a group's offset (200 to 202). Edits "EdPointExp_X" ..., value labels
// "_LaX" ..., each storing the whole point with its own coordinate replaced.
#include <QString>
#include <array>
#include <functional>

#include "base/vector_types.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/model/expression_point.h"
#include "cnc/model/model_enums.h"

class TPointRows {
public:
    struct Point {
        std::function<TPoint3DExp()> get;
        std::function<void(const TPoint3DExp&)> set;
    };

    // The "=" labels are named by equals_names (nil: unnamed).
    TPointRows(QGridLayout* grid, const std::array<QString, 3>& captions, int first_tag,
               const std::array<const char*, 3>& equals_names = {});

    // What the user types into a row is stored into the point; then `after` runs, and after
    // Enter `after_enter` (nothing when empty).
    void on_input(Point point, std::function<void()> after, std::function<void()> after_enter);
    void on_input(Point point, const std::function<void()>& after) { on_input(std::move(point), after, after); }
    void show(const TPoint3DExp& point) const;
    void clear() const;
    // Every row usable, except that the coordinate across the face (which the face fixes) is
    // disabled and its value hidden.
    void enable_for_side(TSide side) const;
    // The edit of the last coordinate of the value (x, y, z) that is NaN; nil when none is.
    QLineEdit* last_wrong(const float3& value) const;

    std::array<TExpressionRow, 3> rows;
};

// The coordinate (0 x, 1 y, 2 z) that runs into the board from the face: z for the top and back
// faces, x for the left and right edges, y for the bottom and top edges.
int axis_across(TSide side);
// Where a work starts on a face it moves to: the corner of the face, half the thickness deep on
// an edge.
TPoint3DExp point_on_side(TSide side);
