#pragma once
// A one-line field takes from a paste (or a drop) only what could be typed into it: each line
// break (CR LF as one), tab or other control character becomes a blank. Typing cannot put one
// in, and a name holding a line break would end its line in a machine file.
//
// The form kit applies it to every line edit of its dialogs; an editor made elsewhere (a tree's
// rename in place) calls it itself. A field with a validator or an input mask of its own keeps
// it: those refuse such text already.
class QLineEdit;

namespace ui {

void keep_single_line(QLineEdit* edit);

}  // namespace ui
