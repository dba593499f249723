#pragma once
// A plug-in whose windows need the window toolkit comes in two builds: the window-less one, which
// the host loads, and the one with windows, "windows/lib<name>_windows.so" beside it. When the
// host runs the toolkit (its libraries are in the process), the window-less build hands the host
// an object of the build with windows; otherwise no toolkit library is loaded at all.
#include <string>

#include "base/interface.h"

// The build with windows exports this: a new plug-in object for the plug-in file plugin_file (the
// window-less build's), nil when none can be made.
#define TAPI_WINDOW_BUILD_EXPORT __attribute__((visibility("default")))
using CreateWindowsObject = IInterface* (*)(const char* plugin_file);

// Whether the toolkit's libraries are loaded in this process.
bool window_toolkit_loaded();

// The build with windows of the plug-in library that calls this, found beside its own file
// (links followed).
std::string window_build_path();

// A new object of the build with windows, which once loaded stays loaded. Raises Exception when
// that build cannot be loaded.
IInterface* create_object_with_windows();
