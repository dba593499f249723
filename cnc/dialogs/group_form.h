#pragma once
// The property dialog of a plain group: its common values, offset and series, with the context
// help on the right.
#include "cnc/dialogs/base_edit_form.h"

class TDescriptionFrame;
class TGroupFrame;
class TSeriesFrame;
class TWorkCNCFrame;

class TGroupForm : public TBaseEditForm {
    Q_OBJECT
public:
    TGroupForm();

    QWidget* _PaDistance;  // keeps the frames where the dialogs of works have their corner
    TWorkCNCFrame* frame_workcnc;
    TGroupFrame* frame_group;
    TSeriesFrame* frame_series;
    TDescriptionFrame* DescriptionFrame1;
};
