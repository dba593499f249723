#pragma once
// What the plug-in shows in windows, kept apart so that the plug-in itself needs no window
// toolkit: a command without a window never loads one. The build with windows installs its
// implementation before the first plug-in object is made; until then every entry behaves as the
// windows do where the host runs no toolkit (no window, the same errors).
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

struct PluginWindows {
    // The exporters "bmp" and "jpg", registered before the machine formats; and their removal.
    void (*register_picture_exporters)();
    void (*unregister_picture_exporters)();
    // The picture step of the export run, and its removal with what it kept.
    void (*install_picture_window)();
    void (*uninstall_picture_window)();
    // Module unload: what the windows kept between openings.
    void (*release)();
    // First at plug-in start-up: the toolkit's message boxes on a display a person sees.
    void (*install_ui)();
    // Later in start-up: the message window (on such a display) and the toolbar drawings; at the
    // plug-in's end the message window goes.
    void (*start)();
    void (*stop)();
    // The editing window: whether one is open, and editing a part in it (true when the program
    // was changed).
    bool (*editing_window_open)();
    bool (*edit_part)(const ComPtr<IPartEntity>& part, const ComPtr<IApplication>& application);
};

// The installed windows; the window-less ones until install_plugin_windows.
const PluginWindows& plugin_windows();
// Returns the windows that were installed; nil puts back the window-less ones.
const PluginWindows* install_plugin_windows(const PluginWindows* windows);
