/*
 * Gets a docker panel through the host's main window and dock site, hands it the form's native
 * window and caption, and uses the panel's colour as the form's background. If any host call
 * fails, the constructor clears the panel's window and detaches the application, then rethrows.
 * The destructor clears the window and detaches in the same order, but shows errors instead of
 * throwing. Title changes are passed on to the panel as its caption.
 */
#include "bandedit/windows/dockable_form.h"

#include <QEvent>
#include <QPalette>

#include "bandedit/show_exception.h"
#include "base/ui/window_handle.h"
#include "base/tapi/hook_application.h"
#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"

namespace {

// Colours cross the host's interfaces as 0x00BBGGRR.
QColor from_bgr(int32_t color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

}  // namespace

TDockableForm::TDockableForm(IApplication* application, const QString& caption) : _application(application) {
    setWindowTitle(caption);
    AttachApplication(application);
    try {
        auto main = ole_get(application, &IApplication::GetMainWindow);
        auto site = ole_get(main, &IMainWindow::GetDockSite);
        _docker = ole_get(site, &IDockSite::NewDocker);
        // A null docker counts as a failed host call.
        if (!_docker) throw EOleSysError(E_POINTER);
        ole_call(_docker, &IDocker::SetWindow, ui::handle_of(this));
        ole_call(_docker, &IDocker::SetCaption, caption.toStdString());
        QPalette own = palette();
        own.setColor(QPalette::Window, from_bgr(ole_get(_docker, &IDocker::GetColor)));
        setPalette(own);
        setAutoFillBackground(true);
    } catch (...) {
        // The panel's window is cleared before the application is detached, the same order the
        // destructor uses.
        if (_docker) _docker->SetWindow(0);
        DetachApplication(application);
        throw;
    }
    // A panel that took the form shows it; a form no panel holds has nowhere to show.
    if (parentWidget()) show();
}

TDockableForm::~TDockableForm() {
    hide();
    // Each host call has its own error guard, so a failing panel call does not stop the
    // application from being detached.
    run_showing_errors([&] {
        ole_call(_docker, &IDocker::SetWindow, intptr_t{0});
    });
    _docker = nullptr;
    run_showing_errors([&] { DetachApplication(_application.get()); });
}

bool TDockableForm::visible() { return ole_get(_docker, &IDocker::GetVisible); }

void TDockableForm::set_visible(bool visible) { ole_call(_docker, &IDocker::SetVisible, visible); }

ComPtr<INProject> TDockableForm::nproject() {
    return as_interface<INProject>(ole_get(_application, &IApplication::GetNativeProject));
}

ComPtr<INSelection> TDockableForm::nselection() {
    auto selection = nproject()->GetSelection();
    // A project that gives no selection counts as a failed host call.
    if (!selection) throw EOleSysError(E_POINTER);
    return selection;
}

void TDockableForm::changeEvent(QEvent* event) {
    // _docker is still null when the constructor sets the title, so that change is not passed to a
    // panel.
    if (event->type() == QEvent::WindowTitleChange && _docker)
        run_showing_errors([&] { ole_call(_docker, &IDocker::SetCaption, windowTitle().toStdString()); });
    QWidget::changeEvent(event);
}
