#pragma once
// bandedit shows the errors of the host's calls to the user, and lets none of them reach the
// host.
#include <exception>
#include <string>

// Shows the text as an error message; never throws.
void show_error_message(const std::string& text) noexcept;

// Runs f; an exception is shown as an error message. True when f returned.
template <class F>
bool run_showing_errors(F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        show_error_message(e.what());
    } catch (...) {
        show_error_message("Unknown error");
    }
    return false;
}
