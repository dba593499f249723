#pragma once
// The image of a plug-in's toolbar button. The host is given the name of the plug-in's bitmap;
// a plug-in whose library carries the drawing as the resource ":/toolbar_bitmaps/NAME.svg" gets
// that drawing, rendered at once so that the icon outlives the library. For a name no library
// draws, the host makes a tile of its own: the initials of the name's words on a colour taken
// from the name. A name ending in "_ON" or "_OFF" shows a switch: the button is checkable,
// checked for "_ON".
#include <QIcon>
#include <optional>
#include <string>

namespace host {

QIcon button_icon(const std::string& bitmap);
// True or false for a switch's name, nothing for a plain button's.
std::optional<bool> switch_state(const std::string& bitmap);

}  // namespace host
