/*
 * Defines the shared pointer phase, which starts as released before any press.
 */
#include "cnc/view/mouse_phase.h"

uint8_t mouse_phase = mouse_released;
