#pragma once
// Windows that fit the screen they show on. A window asks for the size its layout wants; on a
// small screen (1366 x 768 with a task bar) that may be taller than the screen, and its buttons
// would fall off the bottom. fit_to_screen gives it no more than the screen's free area holds,
// title bar and frame included; what then does not fit scrolls (see TContentScrollArea).
#include <QMargins>
#include <QRect>

class QWidget;

namespace ui {

// The room the window system adds around a window's client area: the real frame of a shown
// window, else enough for a title bar and borders.
QMargins frame_allowance(const QWidget* window);

// Sizes the window as its layout asks (or as it was sized), but no larger than fits the area
// with its frame; a window placed already is moved inside the area when it would stick out.
void fit_to_area(QWidget* window, const QRect& available);

// fit_to_area on the free area of the window's screen.
void fit_to_screen(QWidget* window);

}  // namespace ui
