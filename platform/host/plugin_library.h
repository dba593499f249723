#pragma once
// One plug-in library, loaded with its symbols kept to itself (RTLD_NOW | RTLD_LOCAL), so each
// plug-in keeps its own copy of the base library, and its create_object export.
#include <memory>
#include <string>

#include "base/interface.h"
#include "platform/runtime/exception.h"

namespace host {

// A library that cannot be loaded, lacks create_object, or whose create_object gives nothing.
class EPluginError : public Exception {
public:
    using Exception::Exception;
};

class PluginLibrary {
public:
    static std::unique_ptr<PluginLibrary> open(const std::string& path);
    // Unloads the library; every object it made must be gone by then.
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    const std::string& path() const { return _path; }
    // A new plug-in object; the host holds the only reference.
    ComPtr<IInterface> create_object();

private:
    PluginLibrary(std::string path, void* handle, void* create)
        : _path(std::move(path)), _handle(handle), _create(create) {}

    std::string _path;
    void* _handle;
    void* _create;
};

}  // namespace host
