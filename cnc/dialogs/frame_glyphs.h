#pragma once
// The small pictures of the common work frames, drawn here: the activity icon, the reference
// corner buttons and the side buttons.
#include <QIcon>

#include "cnc/model/model_enums.h"

// A green tick for an active element, a grey cross for an inactive one (16 x 16).
QPixmap true_false_picture(bool active);
// The board seen from the front with the corner marked; selected in red, else grey (24 x 24).
QIcon corner_glyph(TCorner corner, bool selected);
// The board with the face marked: the top face filled, an edge drawn thick, the back face
// hatched (24 x 24).
QIcon side_glyph(TSide side);
