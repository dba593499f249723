#pragma once
// What the plug-in object needs of its two windows, the veneer list and the block window. The
// window library makes them; a process without a window toolkit runs the plug-in without them.
#include <memory>

#include "base/tapi/type_library.h"

class CPlugIn;

class VeneerWindows {
public:
    virtual ~VeneerWindows() = default;
    // The block window reads the selection again; update_veneers first refills its veneer
    // lists from the catalogue.
    virtual void get_data(bool update_veneers) = 0;
};

// Opens the windows of the plug-in, whose catalogue is loaded; nil when there is no window
// toolkit to show them.
using VeneerWindowsFactory = std::unique_ptr<VeneerWindows> (*)(IApplication* application, CPlugIn& plugin);

// Puts the toolkit's message boxes in place of the headless ones where a person sees them; the
// window library gives it, first thing at initialisation.
using ToolkitUiInstaller = void (*)();
