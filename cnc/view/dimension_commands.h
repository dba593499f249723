#pragma once
// What the editing window asks of interactive dimensioning: switching the two modes, putting the
// state back at rest after the program was loaded anew (undo, redo), and whether the arrow keys
// belong to the dimensioning. Each does nothing while no viewer has made the state.

// Switches the mode of horizontal dimensions (X) or vertical ones (Y) on or off; switching one on
// switches the other off. The current dimension is let go; the caller redraws the view.
void toggle_dimensioning_mode_X();
void toggle_dimensioning_mode_Y();

// The program's dimensions were replaced: nothing picked, no current dimension, both stages at
// rest, and the dimension list counts as unchanged.
void reset_dimensioning();

// A dimension is being drawn or the snap line shows: other controls leave the arrow keys alone.
bool dimensioning_wants_arrow_keys();
