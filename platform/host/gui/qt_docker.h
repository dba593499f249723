#pragma once
// A docker panel of the host's window: a QDockWidget whose panel widget (the handle GetWindow
// gives) holds the plug-in's widget named by SetWindow. A handle that names no live widget is
// refused. When the host lets go of the plug-ins, the plug-in's widget leaves the panel, so the
// host never destroys a widget a plug-in owns.
#include <QDockWidget>
#include <QPointer>

#include "platform/host/dockers.h"

class QMainWindow;

namespace host {

class CQtDocker : public CDocker {
public:
    // A hidden panel in the window's right dock area, object name "dockerN"; it shows when a
    // window is put into it.
    CQtDocker(std::shared_ptr<CallLog> log, int index, QMainWindow* window);
    ~CQtDocker() override;

    QDockWidget* dock() const { return _dock; }
    QWidget* held_widget() const { return _held; }

    void release_window() override;
    HRESULT GetVisible(bool& visible) override;
    HRESULT SetCaption(const std::string& caption) override;
    HRESULT SetVisible(bool visible) override;
    HRESULT SetWindow(intptr_t window) override;
    HRESULT GetColor(int32_t& color) override;

private:
    CQtDocker(std::shared_ptr<CallLog> log, int index, QDockWidget* dock);
    void let_go();

    QPointer<QDockWidget> _dock;
    QPointer<QWidget> _held;
};

}  // namespace host
