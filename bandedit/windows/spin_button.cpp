/*
 * Implements a spin edit's up/down control from two timer-speed buttons that share the widget's
 * height. When the height is odd, the pixel row left between them is a slider. Either button's
 * clicked signal is turned into up_click or down_click, and its pressed signal moves the focus
 * first. A left press on the slider starts a drag that holds both buttons down and emits one
 * signal per pixel moved; the release lifts both buttons while clicks are suspended. The Up and
 * Down keys click the matching button, so they take the same path as the mouse.
 */
#include "bandedit/windows/spin_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

// Both buttons are children of this widget. Pressing a button routes the focus; clicked goes
// through click() so that _suspendClicks can swallow it.
TSpinButton::TSpinButton(QWidget* parent)
    : QWidget(parent), _upButton(new TTimerSpeedButton(tbUp, this)), _downButton(new TTimerSpeedButton(tbDown, this)) {
    resize(20, 25);
    setCursor(Qt::SplitVCursor);
    setFocusPolicy(Qt::NoFocus);
    for (TTimerSpeedButton* button : {_upButton, _downButton}) {
        connect(button, &QAbstractButton::pressed, this, &TSpinButton::button_pressed);
        connect(button, &QAbstractButton::clicked, this, [this, button] { click(button); });
    }
}

void TSpinButton::resizeEvent(QResizeEvent*) {
    // Integer halving leaves the gap for the slider: a height of 25 gives half 12, so the up
    // button covers rows 0 to 11, the down button rows 13 to 24, and row 12 stays free.
    const int half = height() / 2;
    _upButton->setGeometry(0, 0, width(), half);
    _downButton->setGeometry(0, height() - half, width(), half);
}

// The height is 1 for an odd widget height and 0 for an even one, so an even height has no slider
// and mousePressEvent never starts a drag.
QRect TSpinButton::slider_rect() const {
    const int half = height() / 2;
    return {0, half, width(), height() - 2 * half};
}

void TSpinButton::paintEvent(QPaintEvent*) {
    QPainter(this).fillRect(slider_rect(), palette().color(QPalette::Dark));
}

// The focus control wins only while it can take focus and is enabled. Otherwise the widget takes
// focus itself only if its policy includes tab focus, which the constructor's NoFocus does not.
void TSpinButton::button_pressed() {
    if (_focusControl && _focusControl->focusPolicy() != Qt::NoFocus && _focusControl->isEnabled()) {
        if (!_focusControl->hasFocus()) _focusControl->setFocus(Qt::MouseFocusReason);
    } else if (focusPolicy() & Qt::TabFocus) {
        setFocus(Qt::MouseFocusReason);
    }
}

void TSpinButton::click(TTimerSpeedButton* button) {
    if (_suspendClicks) return;
    if (button == _upButton)
        emit up_click();
    else
        emit down_click();
}

void TSpinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !slider_rect().contains(event->position().toPoint())) return;
    _sliding = true;
    _y = event->position().toPoint().y();
    _upButton->setDown(true);
    _downButton->setDown(true);
}

// Tracing a move from _y 100 to 97 gives three up_click signals and leaves _y at 97; moving down
// emits down_click the same way.
void TSpinButton::mouseMoveEvent(QMouseEvent* event) {
    if (!_sliding) return;
    const int y = event->position().toPoint().y();
    while (_y > y) {
        --_y;
        emit up_click();
    }
    while (_y < y) {
        ++_y;
        emit down_click();
    }
}

void TSpinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (!_sliding || event->button() != Qt::LeftButton) return;
    _sliding = false;
    // Lifting both buttons must not count as a click of either.
    _suspendClicks = true;
    _upButton->setDown(false);
    _downButton->setDown(false);
    _suspendClicks = false;
}

// click() emits clicked, which reaches click(TTimerSpeedButton*), so keys obey the same suspension
// as mouse clicks.
void TSpinButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up)
        _upButton->click();
    else if (event->key() == Qt::Key_Down)
        _downButton->click();
    else
        QWidget::keyPressEvent(event);
}
