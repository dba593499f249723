#pragma once
// A window that lives in a docker panel of the host's main window. It asks the host for a new
// panel, hands itself to it, takes the panel's colour, keeps the panel's caption equal to its
// own title, and shows and hides by showing and hiding the panel. Host calls that fail raise
// EOleSysError out of the constructor; the destructor shows their errors instead.
#include <QWidget>

#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"

class TDockableForm : public QWidget {
    Q_OBJECT
public:
    TDockableForm(IApplication* application, const QString& caption);
    ~TDockableForm() override;

    IApplication* application() const { return _application.get(); }
    IDocker* docker() const { return _docker.get(); }
    // As the panel reports it.
    bool visible();
    void set_visible(bool visible);
    void show_form() { set_visible(true); }
    void hide_form() { set_visible(false); }
    ComPtr<INProject> nproject();
    ComPtr<INSelection> nselection();

protected:
    void changeEvent(QEvent* event) override;

private:
    ComPtr<IApplication> _application;
    ComPtr<IDocker> _docker;
};
