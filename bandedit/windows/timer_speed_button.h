#pragma once
// One arrow button of a spin button: it clicks once on release and, held down, again after
// 400 ms and then every 100 ms. It tracks the mouse for its hot look.
#include <QAbstractButton>

enum TTimerSpeedButtonKind { tbUp, tbDown };

class TTimerSpeedButton : public QAbstractButton {
    Q_OBJECT
public:
    TTimerSpeedButton(TTimerSpeedButtonKind kind, QWidget* parent);
    TTimerSpeedButtonKind kind() const { return _kind; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TTimerSpeedButtonKind _kind;
};
