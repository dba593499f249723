// The library's one export.
#include "base/debug_log.h"
#include "base/tapi/nplugins.h"
#include "base/tapi/window_build.h"
#include "cnc/plugin/plugin.h"

// A new plug-in object; the caller owns the returned reference. Nil when it cannot be made:
// no exception may reach the host. Where the host runs the window toolkit, the object comes from
// the build with windows.
TAPI_PLUGIN_EXPORT IInterface* create_object() {
    try {
        if (window_toolkit_loaded()) return create_object_with_windows();
        return static_cast<IPlugin*>(new_plugin_object().detach());
    } catch (...) {
        log_current_exception();
        return nullptr;
    }
}
