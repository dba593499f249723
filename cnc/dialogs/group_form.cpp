/*
 * Assembles the group dialog. The common values, offset and series frames are stacked on the left
 * and the group help sits on the right. Two validators check the offset and the series.
 */
#include "cnc/dialogs/group_form.h"

#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/group_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

TGroupForm::TGroupForm()
    : _PaDistance(add_distance_panel()), frame_workcnc(new TWorkCNCFrame(PaLeft)),
      frame_group(new TGroupFrame(PaLeft)), frame_series(new TSeriesFrame(PaLeft)),
      DescriptionFrame1(new TDescriptionFrame(this)) {
    setWindowTitle("Group");
    for (QWidget* block : {static_cast<QWidget*>(frame_workcnc), static_cast<QWidget*>(frame_group),
                           static_cast<QWidget*>(frame_series)})
        add_to_left(block);
    set_description(DescriptionFrame1, help_kind_group);
    // group() is nil when the focused element is neither a group nor a path, and validate then
    // reports no wrong value.
    add_validator([this] { return frame_group->validate(frame_group->group()); });
    add_validator([this] { return frame_series->validate(entity()); });
}
