#pragma once
// The arrow keys held down now, wherever the keyboard focus is: interactive dimensioning reads
// them to pick a drilling's rim while the pointer moves over the view, whichever control the
// key went to (the model tree keeps the focus while the user works in the view).
#include <QObject>

class HeldArrowKeys : public QObject {
public:
    // Watches every key of the application for as long as it lives.
    explicit HeldArrowKeys(QObject* parent = nullptr);
    ~HeldArrowKeys() override;

    // Virtual key codes 37 (left) to 40 (down) as bits 0 to 3.
    unsigned bits() const { return _bits; }
    // A key (virtual code) seen going down before this watcher saw it.
    void press(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    unsigned _bits = 0;
};
