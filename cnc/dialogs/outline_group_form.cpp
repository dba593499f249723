/*
 * Builds the outline group dialog from the common CNC values, the one-outline frame and the
 * segment frame, with the outline help beside them. The segment frame's validate, run on the
 * focused element, is registered as the dialog's check. Checking or clearing the one-outline box
 * writes the group, refills the segment frame so that its enabled controls follow, and then
 * refreshes the help and the read-only state.
 */
#include "cnc/dialogs/outline_group_form.h"

#include <QCheckBox>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/outline_group_frame.h"
#include "cnc/dialogs/outline_segment_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

TOutlineGroupForm::TOutlineGroupForm()
    : _PaDistance(add_distance_panel()), frame_workcnc(new TWorkCNCFrame(PaLeft)),
      frame_one_outline(new TOutlineGroupFrame(PaLeft)), frame_segment(new TOutlineSegmentFrame(PaLeft)),
      frame_description(new TDescriptionFrame(this)) {
    setWindowTitle("Outline Group");
    for (QWidget* frame : {static_cast<QWidget*>(frame_workcnc), static_cast<QWidget*>(frame_one_outline),
                           static_cast<QWidget*>(frame_segment)})
        add_to_left(frame);
    frame_description->setObjectName("frame_description");
    set_description(frame_description, help_kind_outline);
    add_validator([this] { return frame_segment->validate(frame_segment->cut()); });
    connect(frame_one_outline->CBOneOutline, &QCheckBox::clicked, this,
            ui::guarded(this, &TOutlineGroupForm::frame_one_outlineCBOneOutlineClick));
}

int TOutlineGroupForm::help_tag(const QWidget* control) const {
    // Example: with the box checked the help shown is that of 1001. Other controls keep the tags
    // of the base form.
    if (control == frame_one_outline->CBOneOutline) return frame_one_outline->CBOneOutline->isChecked() ? 1001 : 1000;
    return TBaseEditForm::help_tag(control);
}

void TOutlineGroupForm::frame_one_outlineCBOneOutlineClick(bool checked) {
    // The group is written only when the focused element is an outline group; the steps below run
    // either way.
    if (const auto group = frame_one_outline->OutlineGroup()) group->set_oneOutline(checked);
    frame_segment->refill();
    // The help is shown again because the tag of the box changes with its state.
    show_focus_help();
    apply_read_only();
}
