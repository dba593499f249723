/*
 * The "Cut" dialog: a segment form built for a straight line.
 */
#include "cnc/dialogs/cut_form.h"

TCutForm::TCutForm() : TSegmentForm("Cut", Curve::line, false) {}
