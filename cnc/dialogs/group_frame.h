#pragma once
// The offset by which a group (or a path) moves everything it holds. The offset Z stays as it
// is: a group moves its works over the face only.
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/point_rows.h"
#include "cnc/dialogs/wrong_value.h"

class TGroupFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TGroupFrame(QWidget* parent = nullptr);

    // The focused element when it is a group or a path; nil otherwise.
    ComPtr<IEntityCNC> group() const;

    void fill_frame() override;
    // The last offset coordinate that does not evaluate.
    TWrongValue validate(const ComPtr<IEntityCNC>& element) const;

    TPointRows offset;  // EdPointExp_X ... "Offset X" ...
};
