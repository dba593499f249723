#include "base/ui/guarded_handler.h"

#include <string>

#include "base/debug_log.h"
#include "platform/runtime/ui_service.h"

namespace ui {

void show_handler_error(std::exception_ptr error) noexcept {
    std::string text = "The command stopped on an unexpected error.";
    try {
        std::rethrow_exception(error);
    } catch (...) {
        log_current_exception();  // the debug log keeps it as well
        try {
            throw;
        } catch (const std::exception& e) {
            if (*e.what()) text = e.what();
        } catch (...) {
        }
    }
    try {
        rt::ui().message_box({text, "", rt::MessageButtons::ok, rt::MessageIcon::error});
    } catch (...) {
        // Nowhere left to show it.
    }
}

}  // namespace ui
