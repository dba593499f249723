#pragma once
// Dimension contacts as stored numbers and as they apply on a mirrored part.
#include "cnc/model/model_enums.h"

// The contact whose ordinal the stored number is, when it is exactly 1 to 9; else dc_none.
TDimensionContact tag_to_dimension_contact(float value);

// On a mirrored part (part_mirrored) start and end exchange; every other contact stays.
TDimensionContact to_working_contact(TDimensionContact contact);
