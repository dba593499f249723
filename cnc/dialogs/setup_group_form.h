#pragma once
// The property dialog of a path: its reference corner, common values, offset, the cutting values
// its members share and its series, with the context help on the right.
#include "cnc/dialogs/base_edit_form.h"

class TAttachmentFrame;
class TCutParametersFrame;
class TDescriptionFrame;
class TGroupFrame;
class TSeriesFrame;
class TWorkCNCFrame;

class TSetupGroupForm : public TBaseEditForm {
    Q_OBJECT
public:
    TSetupGroupForm();

    TAttachmentFrame* frame_attachment;
    TWorkCNCFrame* frame_workcnc;
    TGroupFrame* frame_group;
    TCutParametersFrame* frame_cutParameters;
    TSeriesFrame* frame_series;
    TDescriptionFrame* frame_description;
};
