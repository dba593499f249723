#pragma once
// The loaded plug-ins in load order, as the plug-ins see them: each entry gives the object that
// the plug-in's create_object returned.
#include <string>
#include <vector>

#include "base/interfaced_object.h"
#include "base/tapi/type_library.h"

namespace host {

struct PluginEntry {
    std::string name;  // the library's path, or the name of a plug-in the host carries itself
    ComPtr<IInterface> instance;
};

class CPluginItem : public CInterfacedObject, public virtual IPluginItem {
public:
    explicit CPluginItem(ComPtr<IInterface> instance) : _instance(std::move(instance)) {}
    HRESULT GetInstance(ComPtr<IInterface>& instance) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    ComPtr<IInterface> _instance;
};

class CPluginList : public CInterfacedObject, public virtual IPluginList {
public:
    const std::vector<PluginEntry>& entries() const { return _entries; }
    void add(PluginEntry entry) { _entries.push_back(std::move(entry)); }
    // Releases the host's references to the plug-in objects.
    void clear() { _entries.clear(); }

    HRESULT GetCount(int32_t& count) override;
    HRESULT GetItem(int32_t index, ComPtr<IPluginItem>& item) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    std::vector<PluginEntry> _entries;
};

}  // namespace host
