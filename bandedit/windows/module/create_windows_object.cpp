// The build of the plug-in with its windows, loaded in place of the window-less one when the host
// runs the window toolkit (see base/tapi/window_build.h).
#include <filesystem>

#include "bandedit/plugin.h"
#include "bandedit/show_exception.h"
#include "bandedit/windows/open_veneer_windows.h"
#include "bandedit/windows/qt_residency.h"
#include "base/tapi/window_build.h"
#include "base/ui/qt_toolkit_binding.h"
#include "platform/runtime/qt/qt_ui.h"

namespace {

void install_ui() { rt::install_qt_ui(ui::host_window); }

}  // namespace

// The catalogue stays beside the plug-in file the host loaded.
extern "C" TAPI_WINDOW_BUILD_EXPORT IInterface* create_windows_object(const char* plugin_file) {
    IInterface* object = nullptr;
    run_showing_errors([&] {
        keep_qt_loaded();
        std::filesystem::path catalogue = plugin_file;
        catalogue.replace_extension(".ini");
        object = static_cast<INPlugin*>(make_object<CPlugIn>(catalogue, &open_veneer_windows, &install_ui).detach());
    });
    return object;
}
