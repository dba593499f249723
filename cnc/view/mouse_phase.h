#pragma once
// The state of the pointer over the 3-D view, kept by the viewer and read by the dimensioning
// tool: 0 a button was pressed and the pointer has not moved, 2 it moved while a button was
// held (a drag), 1 released.
#include <cstdint>

inline constexpr uint8_t mouse_pressed = 0;
inline constexpr uint8_t mouse_released = 1;
inline constexpr uint8_t mouse_dragging = 2;

extern uint8_t mouse_phase;
