// The library's one export.
#include "bandedit/module_file.h"
#include "bandedit/plugin.h"
#include "bandedit/show_exception.h"
#include "base/tapi/nplugins.h"
#include "base/tapi/window_build.h"

// A new plug-in object whose catalogue is the library's own file name with ".ini"; the caller
// owns the returned reference. Nil when the object cannot be made. Where the host runs the
// window toolkit, the object comes from the build with windows.
TAPI_PLUGIN_EXPORT IInterface* create_object() {
    IInterface* object = nullptr;
    run_showing_errors([&] {
        if (window_toolkit_loaded()) {
            object = create_object_with_windows();
            return;
        }
        std::filesystem::path catalogue = module_file_name();
        catalogue.replace_extension(".ini");
        object = static_cast<INPlugin*>(make_object<CPlugIn>(catalogue).detach());
    });
    return object;
}
