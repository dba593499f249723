// The UI service's message boxes as a person sees them.
#include <QMessageBox>

#include "base/ui/testing/screenshot.h"
#include "platform/runtime/qt/qt_ui.h"

// An information box with only a text: its title comes from the application's display name. The
// box is released from its unique_ptr and passed to grab_window.
MP_SCREENSHOT("QtUi-message_box") {
    return mp::shot::grab_window(rt::new_message_box({.text = "Select group on tree!", .icon = rt::MessageIcon::information},
                                                     nullptr)
                                     .release());
}

// The error icon with a text that holds quotes and a slash, shown literally as plain text.
MP_SCREENSHOT("QtUi-message_box-error") {
    return mp::shot::grab_window(
        rt::new_message_box({.text = "ERROR! \"LPX/\" - Wrong value!", .icon = rt::MessageIcon::error}, nullptr).release());
}

// A question with its own long captions, on buttons fixed 150 pixels wide.
MP_SCREENSHOT("QtUi-ask_yes_no") {
    return mp::shot::grab_window(
        rt::new_question_box({"Set the display of CNC works for the selected items in TARVIK?", "Yes to All", "No to All"},
                             nullptr)
            .release());
}
