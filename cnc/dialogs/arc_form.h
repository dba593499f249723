#pragma once
// The property dialog of an arc on its own (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TArcForm : public TSegmentForm {
    Q_OBJECT
public:
    TArcForm();
};
