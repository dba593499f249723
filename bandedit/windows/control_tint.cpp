/*
 * Paints a bound control's field, button face and background in one colour across all palette
 * groups. It picks that colour from the application palette's window and button-face colours,
 * according to whether the control is enabled and holds a value.
 */
#include "bandedit/windows/control_tint.h"

#include "base/ui/blend_colors.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

void set_control_color(QWidget* control, const QColor& color) {
    QPalette palette = control->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, color);
        palette.setColor(group, QPalette::Button, color);
        palette.setColor(group, QPalette::Window, color);
    }
    control->setPalette(palette);
    // Other widgets paint the Window colour behind them only with auto-fill on, so it is switched
    // on for them; line edits are left as they are.
    if (!qobject_cast<QLineEdit*>(control)) control->setAutoFillBackground(true);
}

void tint_control(QWidget* control, bool enabled, bool holds_value) {
    // The active group's colours are used for every group, so a disabled control gets the tint
    // chosen below rather than the system's disabled colours.
    const QPalette& system = QApplication::palette();
    const QColor window = system.color(QPalette::Active, QPalette::Base);
    const QColor face = system.color(QPalette::Active, QPalette::Button);
    if (enabled && holds_value)
        set_control_color(control, window);
    else
        set_control_color(control, enabled ? BlendColors(window, face, 1, 3) : BlendColors(window, face, 1, 1));
}
