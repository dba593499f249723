/*
 * Assembles the helper point dialog. The side, attachment, common values, position and series
 * frames sit on the left, and the drilling's help sits on the right. Validators check the position
 * and the series. A side click refreshes the position, series and attachment frames in that order.
 */
#include "cnc/dialogs/helper_form.h"

#include "cnc/dialogs/attachment_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/helper_frame.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/side_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

THelperForm::THelperForm()
    : frame_side(new TSideFrame(PaLeft)), frame_attachment(new TAttachmentFrame(PaLeft)),
      frame_workcnc(new TWorkCNCFrame(PaLeft)), frame_helper(new THelperFrame(PaLeft)),
      frame_series(new TSeriesFrame(PaLeft)), DescriptionFrame1(new TDescriptionFrame(this)) {
    setWindowTitle("Helper");
    for (QWidget* frame : {static_cast<QWidget*>(frame_side), static_cast<QWidget*>(frame_attachment),
                           static_cast<QWidget*>(frame_workcnc), static_cast<QWidget*>(frame_helper),
                           static_cast<QWidget*>(frame_series)})
        add_to_left(frame);
    // help_series_offset_drill shifts the series frame's Tags 500 to 506 to 600 to 606, so the
    // helper shows the drilling's series help.
    set_description(DescriptionFrame1, help_kind_drill, help_series_offset_drill);
    add_validator([this] { return frame_helper->validate(frame_helper->helper()); });
    add_validator([this] { return frame_series->validate(entity()); });

    // changed is true when the helper moved to another face. update_frame then resets its position
    // to that face's start before refilling.
    connect(frame_side, &TSideFrame::side_clicked, this, [this](bool changed) {
        // A click on the side the helper is on keeps the position the user gave it.
        if (changed)
            frame_helper->update_frame();
        else
            frame_helper->refill();
        frame_series->update_frame();
        frame_attachment->update_frame();
    });
}
