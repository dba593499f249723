#pragma once
// The property dialog of an outline group: its common values, the one-outline switch and the
// cutting values it gives its segments when it is one outline. The switch enables and disables
// those values at once; its help tells which way the group is exported.
#include "cnc/dialogs/base_edit_form.h"

class TDescriptionFrame;
class TOutlineGroupFrame;
class TOutlineSegmentFrame;
class TWorkCNCFrame;

class TOutlineGroupForm : public TBaseEditForm {
    Q_OBJECT
public:
    TOutlineGroupForm();

    QWidget* _PaDistance;
    TWorkCNCFrame* frame_workcnc;
    TOutlineGroupFrame* frame_one_outline;
    TOutlineSegmentFrame* frame_segment;
    TDescriptionFrame* frame_description;

protected:
    // The switch's help is that of the way it exports now: 1001 one outline, 1000 separate paths.
    int help_tag(const QWidget* control) const override;

private:
    void frame_one_outlineCBOneOutlineClick(bool checked);
};
