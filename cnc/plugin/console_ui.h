#pragma once
// The plug-in in a host that has a console but no windows: what it would show in a message box
// or the message window is written to the console, and every question gets the answer that
// changes nothing (the headless rule). The message list's own window is left out: its lines
// reached the console as they were added.
#include <functional>
#include <memory>
#include <string>

#include "cnc/config/message_form.h"
#include "platform/runtime/headless_ui.h"

class TConsoleUi : public rt::UiService {
public:
    using Tell = std::function<void(const std::string& line)>;
    explicit TConsoleUi(Tell tell) : _tell(std::move(tell)) {}

    int message_box(const rt::MessageBoxRequest& request) override;
    int ask_yes_no(const rt::YesNoRequest& request) override;
    std::optional<std::string> open_file(const rt::FileDialogRequest& request) override;
    std::optional<std::string> save_file(const rt::FileDialogRequest& request) override;
    int show_modal(std::string_view window_name, const std::function<int()>& show) override;

private:
    Tell _tell;
    rt::HeadlessUi _answers{rt::HeadlessUi::Unscripted::safe_defaults};
};

// Puts the console in place of the UI service and the message window while it lives.
class ScopedConsoleUi {
public:
    explicit ScopedConsoleUi(TConsoleUi::Tell tell);
    ~ScopedConsoleUi();
    ScopedConsoleUi(const ScopedConsoleUi&) = delete;
    ScopedConsoleUi& operator=(const ScopedConsoleUi&) = delete;

private:
    std::shared_ptr<rt::UiService> _previous_ui;
    MessageForm _previous_form;
};
