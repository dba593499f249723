/*
 * Routes the dialogs' questions and messages through rt::ui(). ask_yes_no passes the message and
 * both captions and returns the service's answer. show_wrong_value builds its text with
 * wrong_value_message and shows it with the error icon.
 */
#include "cnc/model/user_questions.h"

#include "platform/runtime/ui_service.h"

namespace {
// Shown to the user: translatable texts, joined by fixed characters.
constexpr const char* error_text = "ERROR!";
constexpr const char* wrong_value_text = "Wrong value!";
}  // namespace

int ask_yes_no(const std::string& message, const std::string& yes_caption, const std::string& no_caption) {
    return rt::ui().ask_yes_no({message, yes_caption, no_caption});
}

std::string wrong_value_message(const std::string& control_text) {
    // For "1+" this gives: ERROR! "1+" - Wrong value!
    return std::string(error_text) + " \"" + control_text + "\" - " + wrong_value_text;
}

void show_wrong_value(const std::string& control_text) {
    rt::ui().message_box({.text = wrong_value_message(control_text), .icon = rt::MessageIcon::error});
}
