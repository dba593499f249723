/*
 * Builds and hands out the host application that plug-ins query. It creates the project, main
 * window and plug-in list up front and gives the project and main window the shared call log. It
 * answers the optional interfaces only as the options and an attached console allow. Console calls
 * are passed on to the attached console.
 */
#include "platform/host/application.h"

#include "base/conversion_manager.h"
#include "base/tapi/host_status.h"

namespace host {

CApplication::CApplication(const HostOptions& options, std::shared_ptr<CallLog> log)
    : _options(options),
      _project(make_object<CProject>(log)),
      _main_window(make_object<CMainWindow>(log, options.shared_toolkit)),
      _plugins(make_object<CPluginList>()) {}

bool CApplication::get_interface(const GUID& iid, void** obj) {
    // IApplication is always answered. The service and format interfaces depend on the options,
    // and the console interface depends on a console being attached. Anything else goes to the
    // base object.
    return answer<IApplication>(this, iid, obj) || (_options.host_services && answer<IHostServices>(this, iid, obj)) ||
           (_options.host_formats && answer<IHostFormats>(this, iid, obj)) ||
           (_console && answer<IHostConsole>(this, iid, obj)) ||
           CInterfacedObject::get_interface(iid, obj);
}

HRESULT CApplication::GetProject(ComPtr<IProject>& project) { return deliver(project, _project.get()); }

HRESULT CApplication::GetMainWindow(ComPtr<IMainWindow>& window) { return deliver(window, _main_window.get()); }

HRESULT CApplication::GetPlugins(ComPtr<IPluginList>& plugins) { return deliver(plugins, _plugins.get()); }

HRESULT CApplication::GetNativeProject(ComPtr<IInterface>& project) {
    // The cast picks the IInterface reached through IProject.
    return deliver(project, static_cast<IProject*>(_project.get()));
}

ComPtr<IFormatSettings> CApplication::GetFormatSettings() {
    // Built on the first request and kept, so later callers share one settings object.
    if (!_formats) {
        _formats = make_object<CFormatSettings>("host", "Host");
        _formats->setStyle("decimal");
        _formats->setUnits("mm");
        _formats->setPrecision(1);
    }
    return _formats;
}

// No exception goes back into the plug-in that called: a console that cannot write drops the line.
void CApplication::WriteLine(const std::string& line) {
    try {
        if (_console) _console->write_line(line);
    } catch (...) {
    }
}

void CApplication::Progress(int32_t done, int32_t total) {
    try {
        if (_console) _console->progress(done, total);
    } catch (...) {
    }
}

void CApplication::ExportFinished(const TExportSummary& summary) {
    if (_console) _console->export_finished(summary);
}

}  // namespace host
