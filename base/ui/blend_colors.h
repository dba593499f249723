#pragma once
// Colour mixing for the windows' painted backgrounds, selections and borders. Colours are taken
// as they are (a palette colour at its current value); only red, green and blue are mixed, the
// result is opaque.
#include <QColor>

// Per channel (w1·c1 + w2·c2) div (w1 + w2): BlendColors(white, black, 1, 1) is 127 grey.
QColor BlendColors(const QColor& c1, const QColor& c2, int w1, int w2);
// Per channel fraction·c1 + (1 − fraction)·c2, rounded half to even, low 8 bits; fraction is
// meant to lie in 0 … 1.
QColor BlendColors(const QColor& c1, const QColor& c2, double fraction);
