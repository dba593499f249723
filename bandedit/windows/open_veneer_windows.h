#pragma once
// bandedit's two docked windows, opened for the plug-in object (see VeneerWindowsFactory).
#include "bandedit/veneer_windows.h"

// Nil when the process runs no QApplication.
std::unique_ptr<VeneerWindows> open_veneer_windows(IApplication* application, CPlugIn& plugin);
