#pragma once
// The up/down button pair of a spin edit. Between the two buttons of an odd height lies a
// one-pixel slider: dragging it clicks up or down once per pixel moved.
#include <QPointer>
#include <QWidget>

#include "bandedit/windows/timer_speed_button.h"

class TSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit TSpinButton(QWidget* parent = nullptr);

    TTimerSpeedButton* up_button() const { return _upButton; }
    TTimerSpeedButton* down_button() const { return _downButton; }
    // The control that takes the focus when a button is pressed.
    void set_focus_control(QWidget* control) { _focusControl = control; }

    QSize sizeHint() const override { return {20, 25}; }
    QSize minimumSizeHint() const override { return {13, 2}; }

signals:
    void up_click();
    void down_click();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void button_pressed();
    void click(TTimerSpeedButton* button);
    QRect slider_rect() const;

    int _y = 0;
    bool _sliding = false;
    TTimerSpeedButton* _upButton;
    TTimerSpeedButton* _downButton;
    QPointer<QWidget> _focusControl;
    bool _suspendClicks = false;
};
