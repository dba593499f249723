// The build of the plug-in with its windows, loaded in place of the window-less one when the host
// runs the window toolkit (see base/window_build.h).
#include "base/debug_log.h"
#include "base/tapi/window_build.h"
#include "cnc/plugin/plugin.h"
#include "cnc/plugin/windows/qt_plugin_windows.h"

extern "C" TAPI_WINDOW_BUILD_EXPORT IInterface* create_windows_object(const char* /*plugin_file*/) {
    try {
        install_plugin_windows(&qt_plugin_windows());
        return static_cast<IPlugin*>(new_plugin_object().detach());
    } catch (...) {
        log_current_exception();
        return nullptr;
    }
}
