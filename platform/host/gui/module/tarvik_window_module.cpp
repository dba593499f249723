// libtarvik_window.so: the entry points tarvik finds by name when a command shows or draws a
// window (platform/host/window_library.h).
#include <iostream>
#include <string>
#include <vector>

#include "platform/host/gui/qt_application.h"
#include "platform/host/gui/tarvik_gui.h"
#include "platform/runtime/host_paths.h"

namespace {

// QApplication keeps the pointer to its program name.
char* program_name() {
    static std::string name = rt::host_executable_path().string();
    return name.data();
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) int tarvik_window_gui(const std::vector<std::string>* args,
                                                             std::ostream* out, std::ostream* err) {
    const auto application = host::make_application(program_name(), true);
    return host::tarvik_gui(*args, *out, *err);
}

__attribute__((visibility("default"))) void* tarvik_window_application() {
    return host::make_application(program_name(), false).release();
}

__attribute__((visibility("default"))) void tarvik_window_application_end(void* application) {
    delete static_cast<QApplication*>(application);
}

}  // extern "C"
