/*
 * Routes the plug-in's UI requests to a headless answerer with its default answers. It writes to
 * the console only what a user would have read: message texts, and each question with the answer
 * it got. ScopedConsoleUi swaps this service and a console message form in, and keeps what they
 * replaced.
 */
#include "cnc/plugin/console_ui.h"

int TConsoleUi::message_box(const rt::MessageBoxRequest& request) {
    _tell("millplan: " + request.text);
    return _answers.message_box(request);
}

int TConsoleUi::ask_yes_no(const rt::YesNoRequest& request) {
    const int answer = _answers.ask_yes_no(request);
    // The caption of the chosen button is written out, so the console shows which way the question
    // went.
    _tell("millplan: " + request.text + " - " + (answer == rt::mr_yes ? request.yes_caption : request.no_caption));
    return answer;
}

std::optional<std::string> TConsoleUi::open_file(const rt::FileDialogRequest& request) {
    return _answers.open_file(request);
}

std::optional<std::string> TConsoleUi::save_file(const rt::FileDialogRequest& request) {
    return _answers.save_file(request);
}

int TConsoleUi::show_modal(std::string_view window_name, const std::function<int()>& show) {
    return _answers.show_modal(window_name, show);
}

// Both install calls return what they replace; the destructor puts those back in reverse order.
ScopedConsoleUi::ScopedConsoleUi(TConsoleUi::Tell tell)
    : _previous_ui(rt::install_ui(std::make_shared<TConsoleUi>(tell))),
      _previous_form(install_message_form([tell](const MessageFormRequest& request) {
          // The window with the save button shows the message list, whose lines were told.
          if (!request.show_save) tell("millplan: " + request.text);
      })) {}

ScopedConsoleUi::~ScopedConsoleUi() {
    install_message_form(std::move(_previous_form));
    rt::install_ui(std::move(_previous_ui));
}
