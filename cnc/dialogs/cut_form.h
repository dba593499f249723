#pragma once
// The property dialog of a line cut on its own (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TCutForm : public TSegmentForm {
    Q_OBJECT
public:
    TCutForm();
};
