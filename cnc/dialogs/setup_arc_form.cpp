/*
 * Sets up the segment form used to edit an arc inside a path.
 */
#include "cnc/dialogs/setup_arc_form.h"

TSetupArcForm::TSetupArcForm() : TSegmentForm("Path arc", Curve::arc, true) {}
