#pragma once
// The plug-in object the host creates: everything between the host (or another plug-in) and
// millplan passes through the interfaces it answers: the life cycle, its name, the selection,
// caption and drag hooks, the toolbar click, a progress sink, bandedit's veneer events and the
// services to other plug-ins.
#include <memory>
#include <string>

#include "base/interfaced_object.h"
#include "base/tapi/host_console.h"
#include "base/tapi/hooks.h"
#include "base/tapi/nhooks.h"
#include "base/tapi/nplugins.h"
#include "base/tapi/plugins.h"
#include "base/tapi/type_library.h"
#include "base/veneer_interfaces.h"
#include "cnc/plugin/button_bitmaps.h"
#include "cnc/plugin/cnc_sharing_interface.h"
#include "cnc/plugin/console_ui.h"
#include "cnc/plugin/deferred_regeneration.h"

class CPlugin : public CInterfacedObject,
                public virtual IVeneers_set_block_event,
                public virtual IVeneers_set_selection_event,
                public virtual IProgressInfo,
                public virtual IDragDropHook,
                public virtual INHook_after_project_open,
                public virtual ICNC_Sharing,
                public virtual INPlugin_CNC,
                public virtual INHook_set_preview,
                public virtual INHook_after_selection_copy,
                public virtual INHook_before_selection_copy,
                public virtual INHook_after_selection_clone,
                public virtual INHook_before_selection_clone,
                public virtual INHook_after_selection_mirror,
                public virtual INHook_before_selection_mirror,
                public virtual INHook_customize_caption,
                public virtual INHook_before_selection_delete,
                public virtual INHook_after_selection_rotate,
                public virtual INHook_before_selection_rotate,
                public virtual INHook_after_selection_move,
                public virtual INHook_before_selection_move,
                public virtual INHook_after_selection_resize,
                public virtual INHook_before_selection_resize,
                public virtual INHook_after_selection_change,
                public virtual IOnClickEvent,
                public virtual INPlugin_initialized,
                public virtual INPlugin_done,
                public virtual INPlugin_init,
                public virtual IPlugin {
public:
    // Holds the module started for as long as the object lives.
    CPlugin();
    ~CPlugin() override;

    // Life cycle: init binds to the host and puts up the toolbar; initialized finds the veneer
    // service among the plug-ins; done lets go of all of it. A failure inside these calls and
    // the hooks below passes to the host, which tells the user: a hook that failed silently
    // would leave panels without their works and nobody told. A host that offers its console
    // gets every message-list line as it is added, what is wrong with the settings folder, and
    // the progress and counts of an export.
    void init(IApplication* application) override;
    void initialized(IApplication* application) override;
    void done(IApplication* application) override;
    HRESULT GetName(std::string& name) override;

    // The project's native view, asked afresh each time; nil when the host gives none.
    ComPtr<INProject> current_project();
    // Finds the barcode plug-in's service once; without it tells the user and returns false.
    bool find_barcode_plugin();
    const TDeferredRegeneration& deferred() const { return _deferred; }

    // Selection hooks: the works of the changed panels go before a command and come back after.
    void before_selection_move(INSelection*) override;
    void after_selection_move(INSelection*) override;
    void before_selection_resize(INSelection*) override;
    void after_selection_resize(INSelection*) override;
    void before_selection_rotate(INSelection*) override;
    void after_selection_rotate(INSelection*) override;
    void before_selection_mirror(INSelection*) override;
    void after_selection_mirror(INSelection*) override;
    void before_selection_clone(INSelection*) override;
    void after_selection_clone(INSelection*) override;
    void before_selection_delete(INSelection*) override;
    void before_selection_copy(INSelection*) override {}
    void after_selection_copy(INSelection*) override {}
    // The buttons' enabled states and the part toggles' images follow the selection.
    void after_selection_change(INSelection* selection) override;
    void after_project_open(INProject*) override {}
    void set_preview(bool on) override;
    void DragObject(IInterface* dragged) override;
    void customize_caption(INEntity* entity, TCaptionRecord& caption) override;

    HRESULT OnClick(IInterface* sender) override;

    // Offered to other plug-ins (cnc_sharing.cpp).
    HRESULT encode_cnc_text(const std::string& text, std::string& result) override;
    HRESULT decode_cnc_text(const std::string& text, std::string& result) override;
    HRESULT export_part_text(IInterface* part, const std::string& extension, std::string& text) override;
    HRESULT regenerate_project(bool with_progress) override;
    void Veneers_set_block(INBlock*) override {}
    void Veneers_set_selection(INSelection* selection) override;

    // A progress sink without effect.
    void Reset(int32_t) override {}
    void SetText(const std::string&) override {}
    void Step() override {}
    void StepBy(int32_t) override {}
    void SetPosition(int32_t) override {}
    int32_t GetPosition() override { return 0; }
    void SetMax(int32_t) override {}
    int32_t GetMax() override { return 0; }
    std::string GetText() override { return {}; }

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    void start_up(IApplication* application);
    // A line for the host's console, when it has one.
    void tell(const std::string& line) noexcept;
    void add_buttons();
    void selection_changed(INSelection* selection);
    void note_selection_works();
    void finish_selection_works();
    void click_handler(IInterface* sender);
    void refresh_selected();
    // The other buttons' work (toolbar_actions.cpp).
    void edit_selected();
    // The edit of one selected part: the neighbours' works drawn for their drillings, the
    // window, then numbering, the project's modified state and the works drawn again.
    void edit_part_in_place(const ComPtr<IProject>& project, const ComPtr<ISelection>& selection,
                            const ComPtr<IPartEntity>& part);
    void export_selected();
    void toggle_show_all(bool veneers);
    void toggle_show_part(bool axis);

    ComPtr<IApplication> _application;
    ComPtr<IHostConsole> _console;
    std::unique_ptr<ScopedConsoleUi> _console_ui;
    ComPtr<IToolBar> _toolbar;
    ComPtr<IToolBarButton> _button_edit, _button_all, _button_refresh, _button_ShowAllWorks, _button_ShowVeneers,
        _button_ShowPartWorks, _button_ShowPartAxis;
    TButtonImage _imageEdit, _imageExportAll, _imageRefresh, _imageShowAllWorks, _imageShowVeneers,
        _imageShowPartWorks, _imageShowPartAxis;
    TDeferredRegeneration _deferred;  // _to_regenerate, _preview, _pending
};

// A new plug-in object, the returned reference the only one.
ComPtr<CPlugin> new_plugin_object();
