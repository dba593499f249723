#pragma once
// The message of a dialog that refuses OK: "ERROR! "<the control's text>" - Wrong value!". The
// edit's text is selected (a combo box's list dropped down afterwards) and the control focused
// when it can take the focus. Other controls are not reported.
class QWidget;

void show_wrong_value(QWidget* control);
