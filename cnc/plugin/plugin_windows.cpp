/*
 * Holds the installed PluginWindows table and a window-less fallback that is used while none is
 * installed. The fallback registers the plain bmp and jpg exporters and installs a picture step
 * that throws. It reports that no editing window is open and throws on any part edit; its release,
 * install_ui, start and stop entries do nothing.
 */
#include "cnc/plugin/plugin_windows.h"

#include "cnc/export/exporter.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/part_picture_export.h"
#include "platform/runtime/exception.h"

namespace {

// Without the toolkit the picture exporters keep their keys and places in the order, and a
// picture fails as the windows' own step fails when no toolkit runs.
void register_plain_picture_exporters() {
    RegisterExporter("bmp", make_object<CBmpExporter>());
    RegisterExporter("jpg", make_object<CJpgExporter>());
}

void unregister_plain_picture_exporters() {
    // Exporters are removed in the reverse order of registration.
    UnregisterExporter("jpg");
    UnregisterExporter("bmp");
}

void install_failing_picture_step() {
    install_part_picture_export([](IExporter&, const std::string&, const ComPtr<IPartEntity>&,
                                   const ComPtr<INProject>&, const ComPtr<IProgramCNC>&) {
        throw Exception("A picture export needs the host's window toolkit, which is not running.");
    });
}

void uninstall_failing_picture_step() { install_part_picture_export(nullptr); }

void nothing() {}

bool no_editing_window() { return false; }

bool refuse_edit_part(const ComPtr<IPartEntity>&, const ComPtr<IApplication>&) {
    throw Exception("The CNC program editor needs the host's window toolkit");
}

// The initialisers follow the field order of PluginWindows, so the four nothing entries fill
// release, install_ui, start and stop.
constexpr PluginWindows no_windows{register_plain_picture_exporters,
                                   unregister_plain_picture_exporters,
                                   install_failing_picture_step,
                                   uninstall_failing_picture_step,
                                   nothing,
                                   nothing,
                                   nothing,
                                   nothing,
                                   no_editing_window,
                                   refuse_edit_part};

const PluginWindows* installed = nullptr;

}  // namespace

// Only a pointer is kept, so an installed table must outlive its use. The constexpr fallback is
// available at any time.
const PluginWindows& plugin_windows() { return installed ? *installed : no_windows; }

const PluginWindows* install_plugin_windows(const PluginWindows* windows) {
    // Returning the previous table lets a caller put it back afterwards.
    const PluginWindows* previous = installed;
    installed = windows;
    return previous;
}
