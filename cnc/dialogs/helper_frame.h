#pragma once
// A helper point's position on its face: a reference for other works and for dimensions.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/point_rows.h"
#include "cnc/dialogs/wrong_value.h"
#include "cnc/model/work_interfaces.h"

class QLabel;

class THelperFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit THelperFrame(QWidget* parent = nullptr);

    // The focused element as a helper point; nil for anything else.
    ComPtr<IHelperCNC> helper() const;

    void fill_frame() override;
    // After the helper moved to another face: it starts at the face's corner.
    void update_frame();
    // The last coordinate that does not evaluate, also the one the face fixes.
    TWrongValue validate(const ComPtr<IHelperCNC>& helper) const;

    TPointRows point;  // EdPointExp_X ... with La_sum_x ...
    QLabel* _LaTotalOffset;
};
