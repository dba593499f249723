/*
 * The arc's own property dialog: a segment form titled "Arc" for Curve::arc.
 */
#include "cnc/dialogs/arc_form.h"

TArcForm::TArcForm() : TSegmentForm("Arc", Curve::arc, false) {}
