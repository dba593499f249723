#pragma once
// The property dialog of an arc that is a member of a path (see TSegmentForm).
#include "cnc/dialogs/segment_form.h"

class TSetupArcForm : public TSegmentForm {
    Q_OBJECT
public:
    TSetupArcForm();
};
