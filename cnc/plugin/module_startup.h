#pragma once
// The module's start-up and shut-down, in one explicit order: the floating-point masks, the
// debug log, the number format (the conversion manager's default format as the current one,
// "." as the decimal separator until unload), then the exporters in their registration order (the
// pictures, then the machine formats) and the picture step of the export run.
// Shut-down undoes it in reverse and lets go of every process-wide object of the module.
//
// Each plug-in object holds the module while it lives: the first one starts it, the last one
// to be destroyed (the host's final release, right before it unloads the library) stops it.
void acquire_module();
void release_module();

// Whether the module is started; for tests.
bool module_started();
