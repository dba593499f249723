#include "base/ui/overlay_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <vector>

#include "platform/runtime/exception.h"

namespace {

QPointer<TOverlayForm>& top_form() {
    static QPointer<TOverlayForm> form;
    return form;
}

// What another modal window makes inaccessible: not menus, tooltips and balloons.
bool is_ordinary_window(const QWidget* w) {
    const Qt::WindowType type = w->windowType();
    return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The window holds the form as a child window, at any depth.
bool holds(const QWidget* window, const QWidget* form) {
    for (const QWidget* w = form->parentWidget(); w; w = w->parentWidget())
        if (w == window) return true;
    return false;
}

}  // namespace

// Everything the modal show changes, given back however the show ends (a result, an error).
// Disabling a window disables the windows it holds, so the windows that hold the form (the
// host's main window) are blocked by the form's application modality instead; that blocks
// every other window too, while the form's own dialogs, opened over it, stay usable.
class TOverlayBaseForm::ModalSession {
public:
    explicit ModalSession(TOverlayBaseForm& form) : _form(form), _modality(form.windowModality()) {
        // Only the windows that take input now get it back: one its owner disabled stays so.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &form && !holds(w, &form) && !holds(&form, w) && w->isVisible() && w->isEnabled() &&
                is_ordinary_window(w))
                _disabled.emplace_back(w);
        for (const QPointer<QWidget>& w : _disabled) w->setEnabled(false);
        form.setWindowModality(Qt::ApplicationModal);
        _quitting = connect(qApp, &QCoreApplication::aboutToQuit, &form, [&form] { form.set_modal_result(2); });
        _focusing = connect(qApp, &QGuiApplication::focusWindowChanged, &form, pass_focus_to_modal_window);
    }
    ~ModalSession() {
        _form._loop = nullptr;
        disconnect(_quitting);
        disconnect(_focusing);
        _form.hide();
        _form.setWindowModality(_modality);
        for (const QPointer<QWidget>& w : _disabled)
            if (w) w->setEnabled(true);
    }
    ModalSession(const ModalSession&) = delete;
    ModalSession& operator=(const ModalSession&) = delete;

private:
    // Some window systems give a blocked window the focus all the same, when the user clicks it
    // or a window manager puts it in front; the keys would then reach the shortcuts that look
    // only at the focus. The focus goes on to the modal window on top, as X11 does it.
    static void pass_focus_to_modal_window(QWindow* focused) {
        QWindow* modal = QGuiApplication::modalWindow();
        if (!focused || !modal || focused == modal || modal->isAncestorOf(focused, QWindow::IncludeTransients))
            return;
        if (focused->type() == Qt::Popup || focused->type() == Qt::ToolTip) return;
        modal->requestActivate();
    }

    TOverlayBaseForm& _form;
    Qt::WindowModality _modality;
    std::vector<QPointer<QWidget>> _disabled;
    QMetaObject::Connection _quitting;
    QMetaObject::Connection _focusing;
};

TOverlayBaseForm::TOverlayBaseForm(QWidget* parent) : QMainWindow(parent) {}

TOverlayBaseForm::~TOverlayBaseForm() {
    if (_loop) _loop->quit();
}

void TOverlayBaseForm::set_modal_result(int result) {
    _modal_result = result;
    if (_loop && result != 0) _loop->quit();
}

int TOverlayBaseForm::ShowModal() {
    if (isVisible() || !isEnabled() || _loop || isModal())
        throw EInvalidOperation("Cannot make a visible window modal");
    QPointer<QWidget> previous = QApplication::activeWindow();
    QPointer<QWidget> previous_focus = QApplication::focusWidget();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    {
        ModalSession session(*this);
        _modal_result = 0;
        QEventLoop loop;
        show();
        raise();
        activateWindow();
        _loop = &loop;
        if (_modal_result == 0) loop.exec(QEventLoop::DialogExec);
    }

    if (!previous) {
        // The first visible, enabled window that does not stay on top, else the first that
        // does; never the window the form belongs to.
        QWidget* on_top = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w == this || w == owner || !w->isVisible() || !w->isEnabled() || !is_ordinary_window(w)) continue;
            if (!(w->windowFlags() & Qt::WindowStaysOnTopHint)) {
                previous = w;
                break;
            }
            if (!on_top) on_top = w;
        }
        if (!previous) previous = on_top;
    }
    if (previous) previous->activateWindow();
    if (previous_focus) previous_focus->setFocus(Qt::ActiveWindowFocusReason);
    return _modal_result;
}

void TOverlayBaseForm::closeEvent(QCloseEvent* event) {
    if (_loop) {
        set_modal_result(2);
        event->accept();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TOverlayBaseForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Minimising the form minimises the whole program, the host's window included.
    if (event->type() != QEvent::WindowStateChange || !isMinimized() || _minimizing) return;
    _minimizing = true;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && is_ordinary_window(w)) w->showMinimized();
    _minimizing = false;
}

// ---- the overlay chain --------------------------------------------------------------------

TOverlayForm::TOverlayForm(QWidget* parent) : TOverlayBaseForm(parent) {}

TOverlayForm::~TOverlayForm() {
    if (top_form() == this) leave_top();
}

TOverlayForm* TOverlayForm::top() { return top_form(); }

TWindowPlacement TOverlayForm::placement() const {
    if (_pass) return _placement;
    TWindowPlacement p;
    if (isMaximized())
        p.show_command = TShowCommand::maximized;
    else if (isMinimized())
        p.show_command = TShowCommand::minimized;
    p.normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    if (p.normal.isNull()) p.normal = geometry();
    return p;
}

void TOverlayForm::set_placement(const TWindowPlacement& p) {
    if (_pass) {
        _placement = p;
        if (p.show_command == TShowCommand::hide) hide();
        return;
    }
    setGeometry(p.normal);
    switch (p.show_command) {
        case TShowCommand::hide: hide(); break;
        case TShowCommand::normal: showNormal(); break;
        case TShowCommand::minimized: showMinimized(); break;
        case TShowCommand::maximized: showMaximized(); break;
    }
}

void TOverlayForm::showEvent(QShowEvent* event) {
    TOverlayBaseForm::showEvent(event);
    if (event->spontaneous() || top_form() == this) return;
    // Become the top first, so that hiding the one below does not count as that one leaving.
    TOverlayForm* below = top_form();
    top_form() = this;
    _chain = below;
    if (!below) return;
    TWindowPlacement p = below->placement();
    if (_pass) {
        _placement = p;
    } else {
        setGeometry(p.normal);
        if (p.show_command == TShowCommand::maximized) setWindowState(windowState() | Qt::WindowMaximized);
    }
    p.show_command = TShowCommand::hide;
    below->set_placement(p);
}

void TOverlayForm::hideEvent(QHideEvent* event) {
    TOverlayBaseForm::hideEvent(event);
    if (event->spontaneous() || top_form() != this) return;
    leave_top();
}

void TOverlayForm::leave_top() {
    TOverlayForm* below = _chain;
    top_form() = below;
    _chain = nullptr;
    if (!below) return;
    below->set_placement(placement());
    QTimer::singleShot(0, below, [below] { below->activateWindow(); });
}
