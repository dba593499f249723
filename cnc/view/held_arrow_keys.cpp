#include "cnc/view/held_arrow_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "cnc/view/virtual_keys.h"

HeldArrowKeys::HeldArrowKeys(QObject* parent) : QObject(parent) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

HeldArrowKeys::~HeldArrowKeys() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void HeldArrowKeys::press(int key) {
    if (is_arrow_key(key)) _bits |= 1u << (key - key_left);
}

bool HeldArrowKeys::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            // A key event passes here once for every widget it is offered to; the bits do not mind.
            const auto* key = static_cast<QKeyEvent*>(event);
            const int code = virtual_key(key->key());
            if (!is_arrow_key(code) || key->isAutoRepeat()) break;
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
