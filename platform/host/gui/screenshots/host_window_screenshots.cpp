// The host's window on the example cabinet with both plug-ins loaded and one panel selected.
#include <cstdlib>

#include "base/ui/testing/screenshot.h"
#include "platform/host/gui/entity_tree.h"
#include "platform/host/gui/host_window.h"
#include "platform/host/plugin_folder.h"

MP_SCREENSHOT("HostWindow") {
    ::setenv("TARVIK_HOME", EXAMPLES_DIR "/settings", 1);
    auto* window = new host::HostWindow;
    window->read_project(EXAMPLES_DIR "/cabinet/cabinet.json");
    window->load_plugins(host::plugin_files(PLUGINS_DIR));
    if (host::CEntity* door = window->host().project().find_by_name("Door")) {
        QTreeWidgetItem* item = window->tree().item_of(door->uid_text());
        window->tree().setCurrentItem(item);
    }
    return mp::shot::grab(window, 1100, 640);
}
