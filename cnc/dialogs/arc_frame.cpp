/*
 * Edits an arc's centre and swept angle as expression rows in one grid, and shows its radius
 * read-only. Each user edit writes into the focused arc through arc(), which queries the editor's
 * element afresh on every use, then emits arc_changed. fill_frame reloads every row from the arc,
 * or clears them when the element is not an arc. validateArc reports a centre coordinate that the
 * model evaluates to NaN.
 */
#include "cnc/dialogs/arc_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "cnc/dialogs/value_labels.h"

TArcFrame::TArcFrame(QWidget* parent)
    : TBaseEditFrame(parent), _grid(new QGridLayout(this)),
      center_x(add_expression_row(_grid, "X-Center", {"EdXCenterExp", "_LaXc", nullptr, "LaX_Center"}, 804)),
      center_y(add_expression_row(_grid, "Y-Center", {"EdYCenterExp", "_LaYc", nullptr, "LaY_Center"}, 805)),
      radius(add_expression_row(_grid, "Radius", {"EdRadiusExp", "_LaRadius", nullptr, "LaRadius"}, 806)),
      angle(add_expression_row(_grid, "Angle", {"EdAngleExp", "_LaAngle", nullptr, "LaAngle"}, 807)) {
    setObjectName("frame_arc");
    lay_out_value_grid(_grid);
    // The radius follows from the model, so only fill_frame and show_radius ever change its row.
    radius.edit->setEnabled(false);

    const auto tell = [this] { emit arc_changed(); };
    on_point2d_input(center_x, center_y,
                     {[this] {
                          const auto a = arc();
                          return a ? a->get_pointCenterExp() : TPoint2DExp{};
                      },
                      [this](const TPoint2DExp& p) {
                          if (const auto a = arc()) a->set_pointCenterExp(p);
                      }},
                     tell);
    // An angle edit stores the text, refreshes the row's value label from that same text, then
    // tells listeners, in that order.
    on_text_input(angle.edit, [this, tell](const std::string& text) {
        if (const auto a = arc()) a->set_angleExp(text);
        show_formula_value(text, angle.value, false);
        tell();
    });
}

ComPtr<IArcCNC> TArcFrame::arc() const { return query<IArcCNC>(entity()); }

void TArcFrame::fill_frame() {
    const ComPtr<IArcCNC> a = arc();
    show_point2d(center_x, center_y, a ? a->get_pointCenterExp() : TPoint2DExp{});
    angle.show(a ? a->get_angleExp() : std::string());
    show_radius();
}

void TArcFrame::show_radius() {
    const ComPtr<IArcCNC> a = arc();
    radius.show(a ? a->get_radiusExp() : std::string());
}

// With both coordinates NaN the y row is reported, since its test runs last; a nil arc reports
// nothing.
TWrongValue TArcFrame::validateArc(const ComPtr<IArcCNC>& a) const {
    if (!a) return {};
    const float2 centre = a->get_pointCenter();
    QWidget* wrong = nullptr;
    if (std::isnan(centre.x)) wrong = center_x.edit;
    if (std::isnan(centre.y)) wrong = center_y.edit;
    return wrong;
}
