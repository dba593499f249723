/*
 * Edits a Bézier curve's two control points, P2 and P3, as pairs of expression rows in one grid.
 * Each pair writes into the focused curve through bezier(), which queries the editor's element
 * afresh on every use. fill_frame reloads both points, or clears them when the element is not a
 * Bézier curve. validateBezier reports a control point coordinate that the model evaluates to NaN.
 */
#include "cnc/dialogs/bezier_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

TBezierFrame::TBezierFrame(QWidget* parent)
    : TBaseEditFrame(parent), _grid(new QGridLayout(this)),
      p2_x(add_expression_row(_grid, "X-P2", {"EdXP2Exp", "_LaXp2", nullptr, "LaX_P2"}, 904)),
      p2_y(add_expression_row(_grid, "Y-P2", {"EdYP2Exp", "_LaYp2", nullptr, "LaY_P2"}, 905)),
      p3_x(add_expression_row(_grid, "X-P3", {"EdXP3Exp", "_LaXp3", nullptr, "LaX_P3"}, 906)),
      p3_y(add_expression_row(_grid, "Y-P3", {"EdYP3Exp", "_LaYp3", nullptr, "LaY_P3"}, 907)) {
    setObjectName("frame_bezier");
    lay_out_value_grid(_grid);
    on_point2d_input(p2_x, p2_y,
                     {[this] {
                          const auto b = bezier();
                          return b ? b->get_P2Exp() : TPoint2DExp{};
                      },
                      [this](const TPoint2DExp& p) {
                          if (const auto b = bezier()) b->set_P2Exp(p);
                      }});
    on_point2d_input(p3_x, p3_y,
                     {[this] {
                          const auto b = bezier();
                          return b ? b->get_P3Exp() : TPoint2DExp{};
                      },
                      [this](const TPoint2DExp& p) {
                          if (const auto b = bezier()) b->set_P3Exp(p);
                      }});
}

ComPtr<IBezierCNC> TBezierFrame::bezier() const { return query<IBezierCNC>(entity()); }

void TBezierFrame::fill_frame() {
    const ComPtr<IBezierCNC> b = bezier();
    show_point2d(p2_x, p2_y, b ? b->get_P2Exp() : TPoint2DExp{});
    show_point2d(p3_x, p3_y, b ? b->get_P3Exp() : TPoint2DExp{});
}

TWrongValue TBezierFrame::validateBezier(const ComPtr<IBezierCNC>& b) const {
    if (!b) return {};
    const float2 p2 = b->get_P2();
    const float2 p3 = b->get_P3();
    QWidget* wrong = nullptr;
    if (std::isnan(p2.x)) wrong = p2_x.edit;
    if (std::isnan(p2.y)) wrong = p2_y.edit;
    if (std::isnan(p3.x)) wrong = p3_x.edit;
    if (std::isnan(p3.y)) wrong = p3_y.edit;
    return wrong;
}
