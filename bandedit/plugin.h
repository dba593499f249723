#pragma once
// bandedit's plug-in object: what the host drives (life cycle, selection hooks) and what other
// plug-ins find in the host's plug-in list to ask for the veneers of block edges.
//
// Calls from the host never raise: their errors are shown to the user. The service operations
// let the errors of host calls reach their caller.
#include <filesystem>
#include <memory>

#include "bandedit/veneer_catalogue.h"
#include "bandedit/veneer_windows.h"
#include "base/interfaced_object.h"
#include "base/tapi/nhooks.h"
#include "base/tapi/nplugins.h"
#include "base/veneer_interfaces.h"

class CPlugIn : public CInterfacedObject,
                public virtual INPlugin,
                public virtual INPlugin_init,
                public virtual INPlugin_initialized,
                public virtual INPlugin_done,
                public virtual INHook_after_selection_change,
                public virtual INHook_after_selection_modified,
                public virtual INHook_after_selection_resize,
                public virtual INPlugin_bandedit {
public:
    // The catalogue is loaded from and saved to catalogue_file; open_windows (when given) opens
    // the windows at initialisation, after install_ui (when given) installed the message boxes.
    explicit CPlugIn(std::filesystem::path catalogue_file, VeneerWindowsFactory open_windows = nullptr,
                     ToolkitUiInstaller install_ui = nullptr);

    // Loads the catalogue, its load problems shown as one warning, and opens the windows.
    void init(IApplication* application) override;
    void initialized(IApplication* application) override {}
    // Closes the windows and saves the catalogue, whether it changed or not.
    void done(IApplication* application) override;

    // The block window follows the selection.

    void after_selection_change(INSelection* selection) override;
    void after_selection_modified(INSelection* selection) override;
    void after_selection_resize(INSelection* selection) override {}

    // INPlugin_bandedit. A side outside vs_left..vs_bottom raises EListError. set_veneer and
    // set_veneer_raw make the block window read the selection again.
    bool get_veneer(INBlock* block, TVeneerSide side, GUID& id) override;
    void set_veneer(INBlock* block, TVeneerSide side, const GUID& id) override;
    bool get_veneer_raw(INBlock* block, TVeneerSide side, GUID& id) override;
    void set_veneer_raw(INBlock* block, TVeneerSide side, const GUID& id) override;
    TVeneerOrder get_order(INBlock* block) override;
    void put_item(const TVeneer& veneer) override;
    bool get_item(const GUID& id, TVeneer& veneer) override;
    bool delete_item(const GUID& id) override;
    bool set_default(const GUID& id) override;

    // The catalogue between init and done; raises Exception outside that time.
    CVeneersItems& veneer_items();
    // Veneers_items_change to every target connected to this object in the event registry.
    void notify_items_changed();
    // Nil before init, after done and without a window toolkit.
    VeneerWindows* windows() { return _windows.get(); }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    bool read_veneer(INBlock* block, TVeneerSide side, bool reported, GUID& id);
    // The block window reads the selection again; its errors are shown.
    void refresh_windows(bool update_veneers);

    std::filesystem::path _catalogue_file;
    ComPtr<IApplication> _application;
    std::unique_ptr<CVeneersItems> _items;
    VeneerWindowsFactory _open_windows;
    ToolkitUiInstaller _install_ui;
    std::unique_ptr<VeneerWindows> _windows;
};
