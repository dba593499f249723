#include "platform/host/plugin_library.h"

#include <dlfcn.h>

#include "base/tapi/nplugins.h"

namespace host {

namespace {
std::string last_error() {
    const char* e = dlerror();
    return e ? e : "unknown error";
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
