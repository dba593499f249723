#pragma once
// The property dialog of a helper point: its face, reference corner, common values, position
// and series, with the context help (the drilling's help for the position) on the right.
#include "cnc/dialogs/base_edit_form.h"

class TAttachmentFrame;
class TDescriptionFrame;
class THelperFrame;
class TSeriesFrame;
class TSideFrame;
class TWorkCNCFrame;

class THelperForm : public TBaseEditForm {
    Q_OBJECT
public:
    THelperForm();

    TSideFrame* frame_side;
    TAttachmentFrame* frame_attachment;
    TWorkCNCFrame* frame_workcnc;
    THelperFrame* frame_helper;
    TSeriesFrame* frame_series;
    TDescriptionFrame* DescriptionFrame1;
};
