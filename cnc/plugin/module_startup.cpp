/*
 * A use count decides when the module's process-wide setup runs: the first acquire starts it, and
 * the last release stops it. Shut-down undoes start-up in mirrored order. It also frees the
 * module's global objects before the number format is put back.
 */
#include "cnc/plugin/module_startup.h"

#include <string>

#include "base/conversion_manager.h"
#include "base/debug_log.h"
#include "base/math_fpu.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/formats/format_exporters.h"
#include "cnc/model/program_globals.h"
#include "cnc/plugin/plugin_windows.h"
#include "cnc/storage/inherited_drills.h"
#include "platform/runtime/format_settings.h"

namespace {

int users = 0;
std::string saved_decimal_separator;
// The windows the module started with are the ones it stops.
const PluginWindows* windows = nullptr;

void start_module() {
    init_math_fpu();
    init_exception_logging();
    SetCurrentFormatSettings(DefaultConversionManager()->getDefaultSettings());
    // The separator read here is the one given back at the very end of stop_module.
    saved_decimal_separator = rt::current_format_settings().decimal_separator;
    rt::current_format_settings().decimal_separator = ".";
    // Kept so that stop_module talks to the same windows object.
    windows = &plugin_windows();
    windows->register_picture_exporters();
    register_format_exporters();
    windows->install_picture_window();
}

void stop_module() {
    windows->uninstall_picture_window();
    unregister_format_exporters();
    windows->unregister_picture_exporters();
    release_exporter_registry();
    release_preprocessor();
    release_program_globals();
    windows->release();
    message_list.reset();
    clear_mesh_drill_lists();
    release_config();
    release_global_parameters();
    release_tools();
    release_calcul_cnc();
    SetCurrentFormatSettings(nullptr);
    ReleaseDefaultConversionManager();
    rt::current_format_settings().decimal_separator = saved_decimal_separator;
}

}  // namespace

void acquire_module() {
    if (users == 0) start_module();
    ++users;
}

void release_module() {
    // A release with no user left does nothing, so an extra release cannot stop the module twice.
    if (users == 0) return;
    if (--users == 0) stop_module();
}

bool module_started() { return users > 0; }
