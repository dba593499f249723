/*
 * Holds the one dimensioning state, empty until the viewer assigns it.
 */
#include "cnc/editor/dimension_tool_state.h"

ComPtr<IDimensionToolState> dimension_stan;
