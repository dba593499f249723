#pragma once
// The UI service without a display: answers come from a queue that a test or
// the command line fills, and every request is recorded for inspection.
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/exception.h"
#include "platform/runtime/ui_service.h"

namespace rt {

// A scripted answer that does not fit the question, or a question without an answer.
class EUiScriptError : public Exception {
public:
    using Exception::Exception;
};

enum class UiRequestKind { message_box, yes_no, open_file, save_file, modal };

// One scripted answer: a modal result, or a file name for a file dialog.
struct UiAnswer {
    int result = mr_ok;
    std::optional<std::string> file_name;
};

// "ok", "cancel", "yes", "no", a result number ("7") or "file:PATH".
// EUiScriptError for anything else.
UiAnswer parse_ui_answer(std::string_view text);

struct UiRecord {
    UiRequestKind kind = UiRequestKind::message_box;
    std::string text;     // message, question, dialog title or window name
    std::string caption;  // message box caption
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
    YesNoRequest question;
    FileDialogRequest dialog;
    int result = mr_none;
    std::optional<std::string> file_name;
};

// One line for logs: kind, text and what was answered.
std::string describe(const UiRecord& record);

class HeadlessUi : public UiService {
public:
    // strict: a request without a queued answer raises EUiScriptError (tests).
    // safe_defaults: it gets the answer that changes nothing: OK for a lone OK button,
    // Cancel where there is one, otherwise No; file dialogs and modal windows are cancelled.
    enum class Unscripted { strict, safe_defaults };

    explicit HeadlessUi(Unscripted unscripted = Unscripted::strict) : unscripted_(unscripted) {}

    void push(UiAnswer answer) { answers_.push_back(std::move(answer)); }
    void push(std::string_view answer) { push(parse_ui_answer(answer)); }
    std::size_t pending() const { return answers_.size(); }
    const std::vector<UiRecord>& records() const { return records_; }

    int message_box(const MessageBoxRequest& request) override;
    int ask_yes_no(const YesNoRequest& request) override;
    std::optional<std::string> open_file(const FileDialogRequest& request) override;
    std::optional<std::string> save_file(const FileDialogRequest& request) override;
    int show_modal(std::string_view window_name, const std::function<int()>& show) override;

private:
    UiRecord& answer(UiRecord record);

    std::deque<UiAnswer> answers_;
    std::vector<UiRecord> records_;
    Unscripted unscripted_;
};

}  // namespace rt
