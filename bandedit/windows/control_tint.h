#pragma once
// The colour a bound control shows: the window colour when it holds a value, the window colour
// blended toward the button face when its values differ (1 : 3), and half way between the two
// when it got no value at all.
#include <QColor>

class QWidget;

void tint_control(QWidget* control, bool enabled, bool holds_value);
// Paints the control's face in the colour (its field, its button face and its background).
void set_control_color(QWidget* control, const QColor& color);
