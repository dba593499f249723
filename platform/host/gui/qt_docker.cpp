#include "platform/host/gui/qt_docker.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QVBoxLayout>

#include "base/tapi/host_status.h"
#include "base/ui/window_handle.h"

namespace host {
namespace {

QDockWidget* new_dock(QMainWindow* window, int index) {
    auto* dock = new QDockWidget(window);
    dock->setObjectName(QString("docker%1").arg(index));
    auto* panel = new QWidget(dock);
    panel->setObjectName(QString("dockerPanel%1").arg(index));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // A click anywhere in the panel takes the keyboard there, also on a label: keys meant for the
    // panel must not reach the entity tree, where Delete takes parts out of the project.
    panel->setFocusPolicy(Qt::ClickFocus);
    dock->setWidget(panel);
    window->addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    return dock;
}

}  // namespace

CQtDocker::CQtDocker(std::shared_ptr<CallLog> log, int index, QMainWindow* window)
    : CQtDocker(std::move(log), index, new_dock(window, index)) {}

CQtDocker::CQtDocker(std::shared_ptr<CallLog> log, int index, QDockWidget* dock)
    : CDocker(std::move(log), index, ui::handle_of(dock->widget())), _dock(dock) {}

CQtDocker::~CQtDocker() {
    let_go();
    delete _dock;
}

void CQtDocker::let_go() {
    if (!_held) return;
    _held->hide();
    _held->setParent(nullptr);
    _held = nullptr;
}

void CQtDocker::release_window() {
    let_go();
    CDocker::release_window();
}

HRESULT CQtDocker::GetVisible(bool& visible) {
    // The user may have closed the panel.
    return deliver(visible, _dock && !_dock->isHidden());
}

HRESULT CQtDocker::SetCaption(const std::string& caption) {
    if (_dock) _dock->setWindowTitle(QString::fromStdString(caption));
    return CDocker::SetCaption(caption);
}

HRESULT CQtDocker::SetVisible(bool visible) {
    if (_dock) _dock->setVisible(visible);
    return CDocker::SetVisible(visible);
}

HRESULT CQtDocker::SetWindow(intptr_t window) {
    QWidget* widget = ui::widget_from_handle(window);
    if (window != 0 && !widget) return E_INVALIDARG;
    // The panel cannot hold itself or a window it lies in.
    if (widget && _dock && (widget == _dock->widget() || widget->isAncestorOf(_dock))) return E_INVALIDARG;
    if (widget != _held) {
        let_go();
        if (widget && _dock) {
            _dock->widget()->layout()->addWidget(widget);
            widget->show();
            _held = widget;
            // A panel that receives a window shows it; afterwards the user and the plug-in decide.
            _dock->show();
        }
    }
    return CDocker::SetWindow(window);
}

HRESULT CQtDocker::GetColor(int32_t& color) {
    if (!_dock) return CDocker::GetColor(color);
    // Colours cross the host API as BGR.
    const QColor face = _dock->widget()->palette().color(QPalette::Window);
    return deliver(color, static_cast<int32_t>(face.red() | face.green() << 8 | face.blue() << 16));
}

}  // namespace host
