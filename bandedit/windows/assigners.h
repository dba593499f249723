#pragma once
// How the data binder reads and shows the value of each kind of control. The assigners are
// asked in a fixed order and the first that takes the control handles it, so the spin edits
// come before the plain edit they derive from.
//
//   combo box          whole number: the row (-1 none)
//   check box          Boolean; empty: the grey state
//   whole spin edit    whole number; empty: no text
//   floating spin edit floating value; empty: no text
//   radio group        whole number: the chosen button (a group box of radio buttons); empty: none
//   tool bar           whole number: the first checked button; empty: none, and then all may be up
//   line edit          text
//   label              text
#include "bandedit/windows/binder_value.h"

class QWidget;

class CAssigner {
public:
    virtual ~CAssigner() = default;
    virtual bool accepts(QWidget* control) const = 0;
    virtual TValue read_control(QWidget* control) const = 0;
    // An empty value clears the control; a value of another kind raises EValueKind.
    virtual void write_control(QWidget* control, const TValue& value) const = 0;
};

// The assigner of the control; nil when no assigner takes it.
const CAssigner* find_assigner(QWidget* control);
