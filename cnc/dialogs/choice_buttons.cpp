#include "cnc/dialogs/choice_buttons.h"

#include <QButtonGroup>

void check_choice(std::span<QToolButton* const> buttons, int value) {
    if (value >= 0 && static_cast<size_t>(value) < buttons.size()) {
        buttons[static_cast<size_t>(value)]->setChecked(true);
        return;
    }
    // An exclusive group keeps one button down; it lets go only while it is not exclusive.
    for (QToolButton* button : buttons) {
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive) group->setExclusive(false);
        button->setChecked(false);
        if (exclusive) group->setExclusive(true);
    }
}
