#include "platform/host/plugin_library.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>

#include <cstdint>

#include "base/tapi/nplugins.h"

namespace host {

namespace {
std::string last_error() {
    const char* e = dlerror();
    return e ? e : "unknown error";
}

// A command runs code from most of the CNC plug-in's pages; faulting them in one by one (each
// fault maps a few pages around it) cost more than mapping all the library's code in one call
// (a page fault is about 10 us on a virtual machine). Older kernels ignore the advice.
void map_code_ahead(void* handle) {
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || !map) return;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* wanted) {
            if (info->dlpi_addr != *static_cast<ElfW(Addr)*>(wanted)) return 0;
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = info->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_X)) continue;
                const std::uintptr_t from = (info->dlpi_addr + segment.p_vaddr) & ~std::uintptr_t(4095);
                const std::uintptr_t to = info->dlpi_addr + segment.p_vaddr + segment.p_memsz;
                madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ);
            }
            return 1;
        },
        &map->l_addr);
}
}  // namespace

std::unique_ptr<PluginLibrary> PluginLibrary::open(const std::string& path) {
    dlerror();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) throw EPluginError("cannot load the plug-in " + path + ": " + last_error());
    void* create = dlsym(handle, CREATE_OBJECT_EXPORT);
    if (!create) {
        std::string why = last_error();
        dlclose(handle);
        throw EPluginError("the plug-in " + path + " has no " + CREATE_OBJECT_EXPORT + ": " + why);
    }
    map_code_ahead(handle);
    return std::unique_ptr<PluginLibrary>(new PluginLibrary(path, handle, create));
}

PluginLibrary::~PluginLibrary() { dlclose(_handle); }

ComPtr<IInterface> PluginLibrary::create_object() {
    auto create = reinterpret_cast<TCreateObject>(_create);
    IInterface* object = nullptr;
    try {
        object = create();
    } catch (const std::exception& e) {
        throw EPluginError("the plug-in " + _path + " failed to make its object: " + e.what());
    } catch (...) {
        throw EPluginError("the plug-in " + _path + " failed to make its object");
    }
    if (!object) throw EPluginError("the plug-in " + _path + " made no object");
    // create_object hands over its reference.
    return ComPtr<IInterface>::adopt(object);
}

}  // namespace host
