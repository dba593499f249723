#pragma once
// The message of a dialog that refuses OK: "ERROR! "<the control's text>" - Wrong value!", with a
// line telling why when there is more to say than that the value does not evaluate. The edit's
// text is selected (a combo box's list dropped down afterwards) and the control focused when it
// can take the focus. Other controls are not reported.
#include <string>
#include <utility>

class QWidget;

// What a dialog's check found: the control whose value is wrong (nil: none) and why, when the
// plain message does not say it.
struct TWrongValue {
    TWrongValue(QWidget* control = nullptr, std::string reason = {}) : control(control), reason(std::move(reason)) {}
    QWidget* control;
    std::string reason;
};

void show_wrong_value(QWidget* control, const std::string& reason = {});
