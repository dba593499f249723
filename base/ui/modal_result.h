#pragma once
// A button that closes its dialog with a modal result (1 OK, 2 Cancel, 6 Yes, 7 No), as the
// button's click's last step: handlers connected before this run first.
class QAbstractButton;

void set_modal_result(QAbstractButton* button, int result);
