/*
 * Builds and drives the X, Y and Z expression rows of a point. The constructor adds one row per
 * axis, with Tags counting up from first_tag. on_input hooks each edit so that text typed there
 * reads the whole point through Point::get, replaces one coordinate and writes the point back
 * through Point::set. show, clear, enable_for_side and last_wrong then act on the rows.
 * axis_across and point_on_side map a face to the axis it fixes and to its start point.
 */
#include "cnc/dialogs/point_rows.h"

#include <QLineEdit>
#include <cmath>

#include "base/ui/guarded_handler.h"

namespace {

// Axis 0 is x and 1 is y; any other value falls through to z.
std::string& coordinate(TPoint3DExp& point, int axis) { return axis == 0 ? point.x : (axis == 1 ? point.y : point.z); }

}  // namespace

TPointRows::TPointRows(QGridLayout* grid, const std::array<QString, 3>& captions, int first_tag,
                       const std::array<const char*, 3>& equals_names) {
    static constexpr std::array<const char*, 3> edits{"EdPointExp_X", "EdPointExp_Y", "EdPointExp_Z"};
    static constexpr std::array<const char*, 3> values{"_LaX", "_LaY", "_LaZ"};
    // Row axis gets Tag first_tag + axis: with 300, the rows are 300, 301 and 302.
    for (int axis = 0; axis < 3; ++axis)
        rows[axis] = add_expression_row(grid, captions[axis], {edits[axis], values[axis], equals_names[axis]},
                                        first_tag + axis);
}

void TPointRows::on_input(Point point, std::function<void()> after, std::function<void()> after_enter) {
    for (int axis = 0; axis < 3; ++axis) {
        // The lambda copies point and axis, so the handlers keep working after on_input returns.
        // Reading the point anew on each store keeps the other two coordinates as the model holds
        // them.
        const auto store = [point, axis](const QString& text) {
            TPoint3DExp p = point.get();
            coordinate(p, axis) = text.toStdString();
            point.set(p);
        };
        QLineEdit* edit = rows[axis].edit;
        // textEdited fires only on user input, not on setText, so filling the rows through show
        // stores nothing.
        QObject::connect(edit, &QLineEdit::textEdited, edit, ui::guarded([store, after](const QString& text) {
            store(text);
            after();
        }));
        // Enter stores the edit's full text again before after_enter runs, so the point is current
        // even when no keystroke came first.
        QObject::connect(edit, &QLineEdit::returnPressed, edit, ui::guarded([edit, store, after_enter] {
            store(edit->text());
            if (after_enter) after_enter();
        }));
    }
}

void TPointRows::show(const TPoint3DExp& point) const {
    // coordinate needs a non-const point, hence the copy.
    TPoint3DExp p = point;
    for (int axis = 0; axis < 3; ++axis) rows[axis].show(coordinate(p, axis));
}

void TPointRows::clear() const {
    for (const TExpressionRow& row : rows) row.show("");
}

void TPointRows::enable_for_side(TSide side) const {
    // axis_across always returns 0, 1 or 2, so exactly one row is disabled and has its value
    // hidden for every side.
    const int across = axis_across(side);
    for (int axis = 0; axis < 3; ++axis) {
        rows[axis].set_enabled(axis != across);
        rows[axis].set_value_visible(axis != across);
    }
}

QLineEdit* TPointRows::last_wrong(const float3& value) const {
    QLineEdit* wrong = nullptr;
    // The checks run x, y, z and each one overwrites the last, so with x and z both NaN the z edit
    // is returned.
    if (std::isnan(value.x)) wrong = rows[0].edit;
    if (std::isnan(value.y)) wrong = rows[1].edit;
    if (std::isnan(value.z)) wrong = rows[2].edit;
    return wrong;
}

int axis_across(TSide side) {
    // Side1 and Side3 fix x, Side2 and Side4 fix y, and every other side, Side0 and Side5
    // included, fixes z.
    switch (side) {
    case Side1:
    case Side3:
        return 0;
    case Side2:
    case Side4:
        return 1;
    default:
        return 2;
    }
}

TPoint3DExp point_on_side(TSide side) {
    // All start at x and y "0"; only the depth differs: LPZ on Side0, 0 on Side5 and LPZ/2 on
    // every other side.
    switch (side) {
    case Side0:
        return {"0", "0", "LPZ"};
    case Side5:
        return {"0", "0", "0"};
    default:
        return {"0", "0", "LPZ/2"};
    }
}
