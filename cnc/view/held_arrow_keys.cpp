#include "cnc/view/held_arrow_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

constexpr int key_left = 37;
constexpr int key_down = 40;

// The virtual key code of an arrow key; 0 for the others.
int arrow_code(int qt_key) {
    switch (qt_key) {
        case Qt::Key_Left: return 37;
        case Qt::Key_Up: return 38;
        case Qt::Key_Right: return 39;
        case Qt::Key_Down: return 40;
        default: return 0;
    }
}

}  // namespace

HeldArrowKeys::HeldArrowKeys(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

HeldArrowKeys::~HeldArrowKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void HeldArrowKeys::press(int key) {
    if (key >= key_left && key <= key_down) _bits |= 1u << (key - key_left);
}

bool HeldArrowKeys::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // A key event passes here once for every widget it is offered to; the bits do not mind.
            const auto* key = static_cast<QKeyEvent*>(event);
            const int code = arrow_code(key->key());
            if (!code || key->isAutoRepeat()) break;
            if (event->type() == QEvent::KeyPress)
                press(code);
            else
                _bits &= ~(1u << (code - key_left));
            break;
        }
        case QEvent::ApplicationDeactivate:
            _bits = 0;  // the releases go to another program
            break;
        default:
            break;
    }
    return false;
}
