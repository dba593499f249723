#pragma once
// The property dialog of a Bézier curve that is a member of a path (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TSetupBezierForm : public TSegmentForm {
    Q_OBJECT
public:
    TSetupBezierForm();
};
