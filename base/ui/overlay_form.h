#pragma once
// Windows shown over the host's main window. TOverlayBaseForm runs a modal loop in which no
// other window of the program takes input, the host's main window (the form's parent) included;
// the dialogs the form opens go over it. TOverlayForm takes the place of the overlay form that
// was on top: the newcomer appears where the other was and hides it; when it hides, the other
// comes back at its place (with `pass`, where the other was itself) and is activated.
#include <QMainWindow>
#include <QPointer>
#include <QRect>

class QEventLoop;

// Where and how a window shows. `normal` is the restored (not maximised) frame.
enum class TShowCommand { hide, normal, minimized, maximized };
struct TWindowPlacement {
    TShowCommand show_command = TShowCommand::normal;
    QRect normal;
};

class TOverlayBaseForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TOverlayBaseForm(QWidget* parent = nullptr);
    ~TOverlayBaseForm() override;

    // Shows the form until a modal result is set (closing it gives 2, Cancel; so does the
    // application quitting) and returns the result. EInvalidOperation when the form is visible,
    // disabled or already modal.
    int ShowModal();
    int modal_result() const { return _modal_result; }
    void set_modal_result(int result);
    bool in_modal_loop() const { return _loop != nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    class ModalSession;

    int _modal_result = 0;
    QEventLoop* _loop = nullptr;
    bool _minimizing = false;
};

class TOverlayForm : public TOverlayBaseForm {
    Q_OBJECT
public:
    explicit TOverlayForm(QWidget* parent = nullptr);
    ~TOverlayForm() override;

    // With pass the form keeps its own place: a placement given to it is only stored (and hides
    // it when its show command is hide), and reading gives the stored one back.
    bool pass() const { return _pass; }
    void set_pass(bool value) { _pass = value; }
    TWindowPlacement placement() const;
    void set_placement(const TWindowPlacement& placement);

    // The overlay form on top, nil when none shows.
    static TOverlayForm* top();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    // This form leaves the top: the one below takes its place again.
    void leave_top();

    QPointer<TOverlayForm> _chain;
    bool _pass = false;
    TWindowPlacement _placement;
};
