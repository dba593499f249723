// The library's one export.
#include "bandedit/module_file.h"
#include "bandedit/plugin.h"
#include "bandedit/show_exception.h"
#include "bandedit/windows/open_veneer_windows.h"
#include "bandedit/windows/qt_residency.h"
#include "base/tapi/nplugins.h"

// A new plug-in object whose catalogue is the library's own file name with ".ini"; the caller
// owns the returned reference. Nil when the object cannot be made.
TAPI_PLUGIN_EXPORT IInterface* create_object() {
    IInterface* object = nullptr;
    run_showing_errors([&] {
        keep_qt_loaded();
        std::filesystem::path catalogue = module_file_name();
        catalogue.replace_extension(".ini");
        object = static_cast<INPlugin*>(make_object<CPlugIn>(catalogue, &open_veneer_windows).detach());
    });
    return object;
}
