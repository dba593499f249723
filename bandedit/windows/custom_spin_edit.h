#pragma once
// A one-line number edit with a spin button at its right edge. The arrow keys, the page keys,
// the mouse wheel (while focused) and the buttons step the value; what a step does is up to the
// edit's kind. Typed characters are filtered by the kind's character test.
#include <QLineEdit>
#include <QString>

#include "bandedit/windows/spin_button.h"

enum TValidationFlag : unsigned {
    vfValidateOnExit = 1,
    vfValidateOnReturn = 2,
    vfValidateEmptyReturn = 4,
};
using TValidationFlags = unsigned;

class TCustomSpinEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCustomSpinEdit(QWidget* parent = nullptr);

    TSpinButton* button() const { return _button; }
    // False: the value changes by stepping only.
    bool editor_enabled() const { return _editorEnabled; }
    void set_editor_enabled(bool enabled);
    TValidationFlags validation_flags() const { return _validationFlags; }
    void set_validation_flags(TValidationFlags flags) { _validationFlags = flags; }

    // One step up or down (paging: a larger one); a read-only edit only beeps.
    void step(bool up, bool paging);
    // Puts the text in order (when there is one) and tells the validated signal.
    void validate();

    virtual bool isValidValue() { return true; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void validated();

protected:
    virtual void incrementValue(bool paging);
    virtual void decrementValue(bool paging);
    virtual void validateValue() {}
    // Whether a typed character (from the space upward) is taken.
    virtual bool accepts(QChar c) const;
    virtual void beep();

    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void user_step(bool up, bool paging);
    int minimum_height() const;
    // Paste and cut work only where typing does.
    bool may_paste() const { return _editorEnabled && !isReadOnly(); }

    TSpinButton* _button;
    bool _editorEnabled = true;
    TValidationFlags _validationFlags = vfValidateOnExit | vfValidateOnReturn | vfValidateEmptyReturn;
};
