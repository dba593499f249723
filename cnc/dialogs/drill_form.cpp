/*
 * Assembles the drilling dialog from five frames on the left and a help column, and registers two
 * checks: one for the drilling's own values and one for its series. Two signals tie the frames
 * together. A side click makes the drill, series and attachment frames update. The force-inherited
 * box makes the drill frame refresh its speed immersion.
 */
#include "cnc/dialogs/drill_form.h"

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/attachment_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/drill_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/side_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

TDrillForm::TDrillForm()
    : frame_side(new TSideFrame(PaLeft)), frame_attachment(new TAttachmentFrame(PaLeft)),
      frame_workcnc(new TWorkCNCFrame(PaLeft)), frame_drill(new TDrillFrame(PaLeft)),
      frame_series(new TSeriesFrame(PaLeft)), DescriptionFrame1(new TDescriptionFrame(this)) {
    setWindowTitle("Drill");
    for (QWidget* frame : {static_cast<QWidget*>(frame_side), static_cast<QWidget*>(frame_attachment),
                           static_cast<QWidget*>(frame_workcnc), static_cast<QWidget*>(frame_drill),
                           static_cast<QWidget*>(frame_series)})
        add_to_left(frame);
    set_description(DescriptionFrame1, help_kind_drill, help_series_offset_drill);
    // The lambdas read the current element each time validation runs, not the element present at
    // construction.
    add_validator([this] { return frame_drill->validate(frame_drill->drill()); });
    add_validator([this] { return frame_series->validate(entity()); });

    // Also a click on the side it is on puts the position back to that side's start.
    connect(frame_side, &TSideFrame::side_clicked, this, ui::guarded([this] {
        // The drill frame moves the point to the side's start with point_on_side; the series and
        // attachment frames update after it.
        frame_drill->update_frame();
        frame_series->update_frame();
        frame_attachment->update_frame();
    }));
    connect(frame_workcnc, &TWorkCNCFrame::force_inherited_clicked, this, ui::guarded([this] {
        // This happens only when the element is a drilling. update_speed_immersion refills only
        // when an editor is set.
        if (frame_drill->drill()) frame_drill->update_speed_immersion();
    }));
}
