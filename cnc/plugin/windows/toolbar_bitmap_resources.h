#pragma once
// The drawings of the toolbar bitmaps (bitmaps/*.svg). The host is handed a bitmap's name; it
// finds the drawing as the resource ":/toolbar_bitmaps/NAME.svg" while the library is loaded.

// Makes the drawings available; called at start-up, before the first button is added.
void register_toolbar_bitmaps();
