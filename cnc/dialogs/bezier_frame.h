#pragma once
// The two control points of a Bézier curve, P2 (pulled from the start) and P3 (towards the end).
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/path_interfaces.h"

class QGridLayout;

class TBezierFrame : public TBaseEditFrame {
    Q_OBJECT
    QGridLayout* _grid;  // first: the rows below are made into it

public:
    explicit TBezierFrame(QWidget* parent = nullptr);

    // The focused element as a Bézier curve; nil for anything else.
    ComPtr<IBezierCNC> bezier() const;

    void fill_frame() override;
    // The last control point coordinate that does not evaluate (P2 x, P2 y, P3 x, P3 y).
    TWrongValue validateBezier(const ComPtr<IBezierCNC>& bezier) const;

    TExpressionRow p2_x;  // EdXP2Exp, _LaXp2
    TExpressionRow p2_y;  // EdYP2Exp, _LaYp2
    TExpressionRow p3_x;  // EdXP3Exp, _LaXp3
    TExpressionRow p3_y;  // EdYP3Exp, _LaYp3
};
