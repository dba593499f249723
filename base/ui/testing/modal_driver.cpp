#include "base/ui/testing/modal_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace mp::test {
namespace {

// A message box says what it came up for.
std::string describe(QWidget* window) {
    std::string text = window->metaObject()->className() + std::string(" \"") + window->windowTitle().toStdString() +
                       "\" " + window->objectName().toStdString();
    if (auto* box = qobject_cast<QMessageBox*>(window)) text += ": " + box->text().toStdString();
    return text;
}

void close_window(QWidget* window) {
    if (auto* dialog = qobject_cast<QDialog*>(window))
        dialog->reject();
    else
        window->close();
}

}  // namespace

ModalDriver::ModalDriver(std::deque<Act> acts) : _acts(std::move(acts)) {
    QObject::connect(&_timer, &QTimer::timeout, [this] { poll(); });
    _timer.start(10);
}

ModalDriver::~ModalDriver() {
    EXPECT_TRUE(_acts.empty()) << _acts.size() << " modal window(s) expected but not opened";
}

void ModalDriver::poll() {
    QWidget* window = QApplication::activeModalWidget();
    // An overlay form (the editing window) is modal too, but the test uses it itself; the name
    // finds it in a plug-in's own copy of the form kit as well.
    if (!window || window->inherits("TOverlayBaseForm")) return;
    // A window whose act opened another one is active again once that one closes: its act is
    // still running, so it is not a new window.
    if (window != _last && std::find(_acting.begin(), _acting.end(), window) != _acting.end()) {
        _last = window;
        _since_act.start();
        return;
    }
    if (window == _last) {
        if (_since_act.elapsed() > 5000) {
            ADD_FAILURE() << "modal window left open by its act: " << describe(window);
            close_window(window);
            _since_act.start();
        }
        return;
    }
    _last = window;
    _since_act.start();
    std::erase_if(_acting, [](const QPointer<QWidget>& w) { return w.isNull(); });
    _acting.push_back(window);
    if (_acts.empty()) {
        ADD_FAILURE() << "unexpected modal window: " << describe(window);
        close_window(window);
        return;
    }
    Act act = std::move(_acts.front());
    _acts.pop_front();
    ++_answered;
    // Outside the timer's slot, so that the timer still fires for a window the act opens.
    QTimer::singleShot(0, [act = std::move(act), target = QPointer<QWidget>(window)] {
        if (target) act(target);
    });
}

void press(QWidget* window, const char* button_name) {
    auto* button = window->findChild<QAbstractButton*>(button_name);
    if (!button) {
        ADD_FAILURE() << "no button " << button_name << " in " << describe(window);
        close_window(window);
        return;
    }
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace mp::test
