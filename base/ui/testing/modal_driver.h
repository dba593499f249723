#pragma once
// Answers the modal windows that code under test opens: each act runs on the next modal window
// that appears, in order, and must close it. A modal window without an act left fails the test
// and is closed, and so does one its act left open for seconds; an act left over when the driver
// ends fails the test. So a test never hangs on a dialog. The editing window, modal as well, is
// the test's own to drive.
//
//   ModalDriver modal({[](QWidget* w) { press(w, "yesButton"); }});
//   window.close();
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

class QWidget;

namespace mp::test {

class ModalDriver {
public:
    using Act = std::function<void(QWidget* window)>;

    explicit ModalDriver(std::deque<Act> acts = {});
    ~ModalDriver();
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    void then(Act act) { _acts.push_back(std::move(act)); }
    // How many modal windows were answered.
    int answered() const { return _answered; }

private:
    void poll();

    std::deque<Act> _acts;
    QTimer _timer;
    QPointer<QWidget> _last;
    std::vector<QPointer<QWidget>> _acting;  // windows answered so far, while they live
    QElapsedTimer _since_act;
    int _answered = 0;
};

// Clicks the child button with that object name (a test failure when there is none).
void press(QWidget* window, const char* button_name);

}  // namespace mp::test
