/*
 * Sets up the segment form used to edit a line inside a path.
 */
#include "cnc/dialogs/setup_line_form.h"

TSetupLineForm::TSetupLineForm() : TSegmentForm("Path line", Curve::line, true) {}
