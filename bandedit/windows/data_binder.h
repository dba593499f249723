#pragma once
// Shows the common value of several objects in ordinary controls. A window that edits all
// selected objects at once opens a collection, registers its controls, feeds one value per
// object for each, and applies it:
//
//   binder->lock();
//   binder->clear_value(combo);
//   for (each object) binder->append(combo, row_of(object));
//   binder->unlock();     // agreed: shown; differing: empty and tinted; none: disabled
//
// When the user changes a control the window calls validate; when writing back it asks read for
// each control and writes only what it gives (the agreed values and the user's changes), or
// modified for the user's changes alone.
#include <map>
#include <optional>
#include <vector>

#include "bandedit/windows/binder_value.h"
#include "base/interfaced_object.h"

class QWidget;

// read of a control that holds no value.
class EDataBinderRead : public Exception {
public:
    EDataBinderRead() : Exception("The control holds no value.") {}
};

struct IDataBinder : virtual IInterface {
    // A new, empty collection (one that was open is dropped); true when none was open.
    virtual bool lock() = 0;
    // Applies the open collection and closes it; true when one was open.
    virtual bool unlock() = 0;
    // Registers the control in the open collection, without values yet.
    virtual void clear_value(QWidget* control) = 0;
    // The user changed the control: it holds a definite value now.
    virtual void validate(QWidget* control) = 0;
    // validate, when no collection is open; true then.
    virtual bool changed(QWidget* control) = 0;
    // The control's value when it holds a definite one; true when the value is not empty.
    virtual bool read(QWidget* control, TValue& value) = 0;
    // As read; EDataBinderRead when the value is empty.
    virtual TValue value(QWidget* control) = 0;
    // One more value for the control (registered by clear_value in the open collection).
    virtual void append(QWidget* control, const TValue& value) = 0;
    virtual bool locked() = 0;
    // True when the user changed the control since a collection last filled it.
    virtual bool modified(QWidget* control) = 0;
};

ComPtr<IDataBinder> NewDataBinder();

class CDataBinder : public CInterfacedObject, public virtual IDataBinder {
public:
    bool lock() override;
    bool unlock() override;
    void clear_value(QWidget* control) override;
    void validate(QWidget* control) override;
    bool changed(QWidget* control) override;
    bool read(QWidget* control, TValue& value) override;
    TValue value(QWidget* control) override;
    void append(QWidget* control, const TValue& value) override;
    bool locked() override { return _values.has_value(); }
    bool modified(QWidget* control) override;

private:
    // A set of controls, in the order they joined.
    class TControlSet {
    public:
        void include(QWidget* control);
        void exclude(QWidget* control);
        bool contains(QWidget* control) const;

    private:
        std::vector<QWidget*> _controls;
    };

    void recolor(QWidget* control);

    TControlSet _valids;
    TControlSet _modified;
    // The open collection, by control.
    std::optional<std::map<QWidget*, TValueEntry>> _values;
};
