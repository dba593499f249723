/*
 * Shows error text in the runtime's message box and swallows any failure of the box itself.
 */
#include "bandedit/show_exception.h"

#include "platform/runtime/ui_service.h"

void show_error_message(const std::string& text) noexcept {
    try {
        rt::ui().message_box({text, "", rt::MessageButtons::ok, rt::MessageIcon::error});
    } catch (...) {
        // Nowhere left to show it.
    }
}
