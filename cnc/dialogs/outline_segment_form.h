#pragma once
// The property dialog of a segment of an outline group: its common values and its cutting
// values, of which a one-outline group leaves it only the depth, feed speed and insert mode.
#include "cnc/dialogs/base_edit_form.h"

class TDescriptionFrame;
class TOutlineSegmentFrame;
class TWorkCNCFrame;

class TOutlineSegmentForm : public TBaseEditForm {
    Q_OBJECT
public:
    TOutlineSegmentForm();

    QWidget* _PaDistance;
    TWorkCNCFrame* frame_workcnc;
    TOutlineSegmentFrame* frame_segment;
    TDescriptionFrame* frame_description;
};
