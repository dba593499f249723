#pragma once
// The property dialog of a drilling: its face, reference corner, common values, the drilling's
// own values and its series, with the context help on the right.
#include "cnc/dialogs/base_edit_form.h"

class TAttachmentFrame;
class TDescriptionFrame;
class TDrillFrame;
class TSeriesFrame;
class TSideFrame;
class TWorkCNCFrame;

class TDrillForm : public TBaseEditForm {
    Q_OBJECT
public:
    TDrillForm();

    TSideFrame* frame_side;
    TAttachmentFrame* frame_attachment;
    TWorkCNCFrame* frame_workcnc;
    TDrillFrame* frame_drill;
    TSeriesFrame* frame_series;
    TDescriptionFrame* DescriptionFrame1;
};
