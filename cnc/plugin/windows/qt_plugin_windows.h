#pragma once
// The plug-in's windows with the Qt toolkit: the editing window, the picture step, the message
// window, the toolkit's message boxes and the toolbar drawings.
#include "cnc/plugin/plugin_windows.h"

const PluginWindows& qt_plugin_windows();
