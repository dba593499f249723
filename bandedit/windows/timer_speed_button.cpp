/*
 * Sets up and paints one arrow button of a spin button. The constructor sets the repeat timing and
 * turns off focus; paintEvent draws a tool-button panel with an up or down arrow on it.
 */
#include "bandedit/windows/timer_speed_button.h"

#include <QStyleOption>
#include <QStylePainter>

TTimerSpeedButton::TTimerSpeedButton(TTimerSpeedButtonKind kind, QWidget* parent)
    : QAbstractButton(parent), _kind(kind) {
    setAutoRepeat(true);
    setAutoRepeatDelay(400);
    setAutoRepeatInterval(100);
    // Clicks on the button leave keyboard focus in the edit beside it, so typing and arrow keys
    // keep going there.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
    // The spin button's own cursor belongs to the slider between the buttons.
    setCursor(Qt::ArrowCursor);
}

void TTimerSpeedButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
    // The arrow is drawn inset 2 px at the sides and 1 px at the top and bottom of the panel,
    // sunken while the button is down.
    option.rect = rect().adjusted(2, 1, -2, -1);
    painter.drawPrimitive(_kind == tbUp ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown, option);
}
