#include "base/tapi/window_build.h"

#include <dlfcn.h>
#include <link.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/runtime/exception.h"

namespace {

std::string own_file() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&own_file), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}

// Never unloaded: a host may let go of an object of it after this library's own exit code ran,
// and the toolkit it brought stays loaded anyway. Each object still starts and stops the module.
void* loaded = nullptr;

}  // namespace

// Asks the loader's list in memory: dlopen with RTLD_NOLOAD would search the disk for the file.
bool window_toolkit_loaded() {
    return dl_iterate_phdr(
               [](dl_phdr_info* info, size_t, void*) {
                   return info->dlpi_name && std::string_view(info->dlpi_name).find("/libQt6Core.so") !=
                                                 std::string_view::npos
                              ? 1
                              : 0;
               },
               nullptr) != 0;
}

// Beside the library's real file: the host may have loaded it through a link.
std::string window_build_path() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::canonical(own_file(), error);
    if (error) file = own_file();
    return (file.parent_path() / "windows" / (file.stem().string() + "_windows.so")).string();
}

IInterface* create_object_with_windows() {
    const std::string path = window_build_path();
    if (!loaded) {
        loaded = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!loaded) throw Exception("The plug-in's windows " + path + " cannot be loaded: " + dlerror());
    }
    const auto create = reinterpret_cast<CreateWindowsObject>(dlsym(loaded, "create_windows_object"));
    if (!create) throw Exception("The plug-in's windows " + path + " have no create_windows_object");
    return create(own_file().c_str());
}
