#pragma once
// The property dialog of a Bézier curve on its own (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TBezierForm : public TSegmentForm {
    Q_OBJECT
public:
    TBezierForm();
};
