/*
 * Fills the PluginWindows table with the Qt versions of the plug-in's window hooks and returns it
 * by reference; the table is built at compile time, so it exists before any call.
 */
#include "cnc/plugin/windows/qt_plugin_windows.h"

#include "base/ui/qt_toolkit_binding.h"
#include "cnc/dialogs/my_message_form.h"
#include "cnc/plugin/windows/toolbar_bitmap_resources.h"
#include "cnc/view/desktop.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/picture_exporters.h"
#include "cnc/view/picture_window.h"
#include "platform/runtime/qt/qt_ui.h"

namespace {

void install_ui() { rt::install_qt_ui(ui::host_window); }

void start() {
    // The message window is installed before the toolbar bitmaps are registered, and both happen
    // before the first button is added.
    install_message_window();
    register_toolbar_bitmaps();
}

bool edit(const ComPtr<IPartEntity>& part, const ComPtr<IApplication>& application) {
    // Whether the part was changed is read from editor_modified after edit_part returns.
    edit_part(part, application);
    return editor_modified;
}

constexpr PluginWindows windows{register_picture_exporters,
                                unregister_picture_exporters,
                                install_picture_window,
                                uninstall_picture_window,
                                release_desktop,
                                install_ui,
                                start,
                                uninstall_message_window,
                                editing_window_open,
                                edit};

}  // namespace

const PluginWindows& qt_plugin_windows() { return windows; }
