#pragma once
// The decimals to which plate sizes are rounded. The setting lives with the settings, a layer
// above the model: the settings module installs its reader here when it starts. Without a
// reader the setting's default, 2, applies.
using PlatePrecisionReader = int (*)();
void set_plate_precision_reader(PlatePrecisionReader reader);
int input_plate_precision();
