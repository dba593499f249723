/*
 * Sets up the segment form used to edit a Bézier curve inside a path.
 */
#include "cnc/dialogs/setup_bezier_form.h"

TSetupBezierForm::TSetupBezierForm() : TSegmentForm("Path bezier", Curve::bezier, true) {}
