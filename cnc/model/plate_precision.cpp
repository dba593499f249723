/*
 * Holds the installed reader in a file-local function pointer and falls back to 2 decimals while
 * none is set.
 */
#include "cnc/model/plate_precision.h"

namespace {
PlatePrecisionReader plate_precision_reader = nullptr;
}

void set_plate_precision_reader(PlatePrecisionReader reader) { plate_precision_reader = reader; }

int input_plate_precision() { return plate_precision_reader ? plate_precision_reader() : 2; }
