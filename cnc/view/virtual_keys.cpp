/*
 * Maps toolkit key codes to the virtual key constants: Return and Enter both give `key_enter`, and
 * any other key gives 0.
 */
#include "cnc/view/virtual_keys.h"

#include <Qt>

int virtual_key(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return key_enter;
        case Qt::Key_Left: return key_left;
        case Qt::Key_Up: return key_up;
        case Qt::Key_Right: return key_right;
        case Qt::Key_Down: return key_down;
        case Qt::Key_Delete: return key_delete;
        case Qt::Key_F5: return key_f5;
        default: return 0;
    }
}
