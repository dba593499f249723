#pragma once
// An arc's centre and swept angle (degrees), and the radius that follows from the centre and
// the start. Changing the centre or the angle moves the arc's end; in a path the next member
// starts there (the model keeps the path connected).
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/expression_row.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/path_interfaces.h"

class QGridLayout;

class TArcFrame : public TBaseEditFrame {
    Q_OBJECT
    QGridLayout* _grid;  // first: the rows below are made into it

public:
    explicit TArcFrame(QWidget* parent = nullptr);

    // The focused element as an arc; nil for anything else.
    ComPtr<IArcCNC> arc() const;

    void fill_frame() override;
    // The radius, again after the start or the centre changed.
    void show_radius();
    // The later of the centre's coordinates that does not evaluate.
    TWrongValue validateArc(const ComPtr<IArcCNC>& arc) const;

    TExpressionRow center_x;  // EdXCenterExp, _LaXc
    TExpressionRow center_y;  // EdYCenterExp, _LaYc
    TExpressionRow radius;    // EdRadiusExp, _LaRadius: computed, never edited
    TExpressionRow angle;     // EdAngleExp, _LaAngle

signals:
    // The user changed the centre or the angle.
    void arc_changed();
};
