#pragma once
// The host application object that every plug-in is given: the project, the main window and
// the plug-in list, and, as the options say, the host's services and its length format; the
// console while the command line attaches one.
#include <memory>

#include "base/interfaced_object.h"
#include "base/tapi/host_console.h"
#include "base/tapi/host_services.h"
#include "base/tapi/type_library.h"
#include "platform/host/call_log.h"
#include "platform/host/console_report.h"
#include "platform/host/main_window.h"
#include "platform/host/plugin_list.h"
#include "platform/host/project.h"

namespace host {

struct HostOptions {
    // One window toolkit runs in the process, so the main window is the toolkit's application
    // window; false makes the main window a foreign one, which the plug-ins bind to.
    bool shared_toolkit = true;
    // The application answers IHostServices (no shared event table, no window-sync service).
    bool host_services = true;
    // The application answers IHostFormats with the host's length format.
    bool host_formats = true;
    // The sibling barcode plug-in stands first in the plug-in list.
    bool barcode_plugin = true;
    // The host logs what the plug-ins do to it (Host::log).
    bool call_log = true;
};

class CApplication : public CInterfacedObject,
                     public virtual IApplication,
                     public virtual IHostServices,
                     public virtual IHostFormats,
                     public virtual IHostConsole {
public:
    CApplication(const HostOptions& options, std::shared_ptr<CallLog> log);

    CProject& project() { return *_project; }
    CMainWindow& main_window() { return *_main_window; }
    CPluginList& plugins() { return *_plugins; }
    const HostOptions& options() const { return _options; }
    // While attached (not nil), the application answers IHostConsole and passes it on.
    void attach_console(ConsoleReport* console) { _console = console; }

    // IApplication
    HRESULT GetProject(ComPtr<IProject>& project) override;
    HRESULT GetMainWindow(ComPtr<IMainWindow>& window) override;
    HRESULT GetPlugins(ComPtr<IPluginList>& plugins) override;
    HRESULT GetNativeProject(ComPtr<IInterface>& project) override;
    // IHostServices
    ComPtr<IEventHub> GetEventService() override { return {}; }
    ComPtr<IInterface> GetWindowSyncService() override { return {}; }
    // IHostFormats: millimetres, one decimal.
    ComPtr<IFormatSettings> GetFormatSettings() override;
    // IHostConsole
    void WriteLine(const std::string& line) override;
    void Progress(int32_t done, int32_t total) override;
    void ExportFinished(const TExportSummary& summary) override;

protected:
    bool get_interface(const GUID& iid, void** obj) override;

private:
    HostOptions _options;
    ComPtr<CProject> _project;
    ComPtr<CMainWindow> _main_window;
    ComPtr<CPluginList> _plugins;
    ComPtr<IFormatSettings> _formats;
    ConsoleReport* _console = nullptr;
};

}  // namespace host
