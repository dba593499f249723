/*
 * The Bézier curve's own property dialog: a segment form titled "Bezier" for Curve::bezier.
 */
#include "cnc/dialogs/bezier_form.h"

TBezierForm::TBezierForm() : TSegmentForm("Bezier", Curve::bezier, false) {}
