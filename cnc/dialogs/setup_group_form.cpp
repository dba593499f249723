/*
 * Builds the property dialog of a path. Five edit frames go into the base form's left panel, in a
 * fixed order. A description frame gives context help for the path kind. Two validators are
 * registered with the base form: one checks the cutting values and one checks the series against
 * the edited entity.
 */
#include "cnc/dialogs/setup_group_form.h"

#include "cnc/dialogs/attachment_frame.h"
#include "cnc/dialogs/cut_parameters_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/group_frame.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"

// The five left frames are created as children of PaLeft, the base form's left panel, before
// add_to_left places them. The description frame belongs to the dialog itself.
TSetupGroupForm::TSetupGroupForm()
    : frame_attachment(new TAttachmentFrame(PaLeft)), frame_workcnc(new TWorkCNCFrame(PaLeft)),
      frame_group(new TGroupFrame(PaLeft)), frame_cutParameters(new TCutParametersFrame(PaLeft)),
      frame_series(new TSeriesFrame(PaLeft)), frame_description(new TDescriptionFrame(this)) {
    setWindowTitle("Parth group");
    // The frames are added in the order of this list, which is the top-to-bottom order they get in
    // the left panel.
    for (QWidget* frame : {static_cast<QWidget*>(frame_attachment), static_cast<QWidget*>(frame_workcnc),
                           static_cast<QWidget*>(frame_group), static_cast<QWidget*>(frame_cutParameters),
                           static_cast<QWidget*>(frame_series)})
        add_to_left(frame);
    frame_description->setObjectName("frame_description");
    set_description(frame_description, help_kind_path);
    // Each validator reads its frame only when it is called, so it checks the values as edited at
    // that moment, not as they were at construction.
    add_validator([this] { return frame_cutParameters->validateCutParameters(frame_cutParameters->cutParameters()); });
    add_validator([this] { return frame_series->validate(entity()); });
}
