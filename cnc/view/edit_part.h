#pragma once
// Editing the CNC program of one host part in the editing window: the part's program is loaded,
// the window shown modally, and when it closes the user is asked whether an edited program is
// to be exported; the program is then written back into the part.
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

class TMainForm;

// Whether the last editing window ended with its program changed; set when the window goes.
extern bool editor_modified;

// An editing window is open (its modal loop runs).
bool editing_window_open();

// However the window is closed (Close, the close box), the program goes back into the part, and
// it goes back before anything else that could fail (the host's export flag). Needs the host's
// window toolkit (a QApplication); an exception passes to the caller once the window is freed.
void edit_part(const ComPtr<IPartEntity>& part, const ComPtr<IApplication>& application);

// What edit_part does before it shows the window: the part's program read into the window's
// editor as the first undo step, not modified, the cameras placed, the caption, status bar,
// current view and flag buttons set, and every element's error flag current.
void open_part(TMainForm& form, const ComPtr<IPartEntity>& part, const ComPtr<INProject>& project);
