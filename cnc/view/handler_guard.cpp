/*
 * Runs one handler and turns any exception into a log entry and an error box. A fixed text is used
 * when the exception gives none.
 */
#include "cnc/view/handler_guard.h"

#include <exception>
#include <string>

#include "base/debug_log.h"
#include "platform/runtime/ui_service.h"

namespace {

std::string message_of(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // A std::exception with an empty what(), and anything not derived from std::exception,
        // both fall through to the fixed text.
        if (*e.what()) return e.what();
    } catch (...) {
    }
    return "The command failed.";
}

}  // namespace

bool run_handler(const std::function<void()>& handler) noexcept {
    try {
        handler();
        return true;
    } catch (...) {
        log_current_exception();
        const std::string text = message_of(std::current_exception());
        // Showing the box can throw too; catching that here keeps run_handler noexcept.
        try {
            rt::ui().message_box({.text = text, .buttons = rt::MessageButtons::ok, .icon = rt::MessageIcon::error});
        } catch (...) {
            log_current_exception();  // nowhere to show it: the log keeps it
        }
        return false;
    }
}
