/*
 * Builds the outline segment dialog: the common CNC values and the segment's cutting values on the
 * left, the cut help beside them. The segment frame's validate, run on the focused element, is
 * registered as the dialog's check.
 */
#include "cnc/dialogs/outline_segment_form.h"

#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/outline_segment_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

TOutlineSegmentForm::TOutlineSegmentForm()
    : _PaDistance(add_distance_panel()), frame_workcnc(new TWorkCNCFrame(PaLeft)),
      frame_segment(new TOutlineSegmentFrame(PaLeft)), frame_description(new TDescriptionFrame(this)) {
    setWindowTitle("Outline segment");
    add_to_left(frame_workcnc);
    add_to_left(frame_segment);
    frame_description->setObjectName("frame_description");
    set_description(frame_description, help_kind_cut);
    add_validator([this] { return frame_segment->validate(frame_segment->cut()); });
}
