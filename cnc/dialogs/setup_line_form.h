#pragma once
// The property dialog of a line that is a member of a path (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TSetupLineForm : public TSegmentForm {
    Q_OBJECT
public:
    TSetupLineForm();
};
