/*
 * Asks the dynamic loader which loaded file holds this function's own code.
 */
#include "bandedit/module_file.h"

#include <dlfcn.h>

std::filesystem::path module_file_name() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&module_file_name), &info) == 0 || !info.dli_fname) return {};
    return info.dli_fname;
}
