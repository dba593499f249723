#pragma once
// Everything that asks the user something goes through one UI service: the
// toolkit implementation shows real windows, the headless one answers from a
// script. System code never talks to the toolkit for these directly.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/scoped_install.h"

namespace rt {

// Results of message boxes, questions and modal windows.
enum ModalResult : int { mr_none = 0, mr_ok = 1, mr_cancel = 2, mr_yes = 6, mr_no = 7 };

enum class MessageButtons { ok, ok_cancel, yes_no, yes_no_cancel };
enum class MessageIcon { none, information, warning, error, question };

struct MessageBoxRequest {
    std::string text{};
    std::string caption{};
    MessageButtons buttons = MessageButtons::ok;
    MessageIcon icon = MessageIcon::none;
};

// A Yes/No question whose buttons carry their own captions; answers mr_yes or mr_no.
struct YesNoRequest {
    std::string text{};
    std::string yes_caption = "Yes";
    std::string no_caption = "No";
};

struct FileDialogRequest {
    std::string title{};
    std::string initial_folder{};
    std::string file_name{};          // proposed name
    std::string default_extension{};  // without the point
    std::string filter{};             // "TXT files (*.txt)|*.txt|All files (*.*)|*.*"
    int filter_index = 1;           // 1-based, as the filter's entries are counted
    bool confirm_overwrite = false;
};

class UiService {
public:
    virtual ~UiService() = default;
    virtual int message_box(const MessageBoxRequest& request) = 0;
    virtual int ask_yes_no(const YesNoRequest& request) = 0;
    // The chosen file, or nullopt when the user cancelled.
    virtual std::optional<std::string> open_file(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> save_file(const FileDialogRequest& request) = 0;
    // Shows the named window modally: `show` runs it and returns its modal result.
    virtual int show_modal(std::string_view window_name, const std::function<int()>& show) = 0;
};

// The process's UI service; headless (answering every question safely) until
// the application installs its own.
UiService& ui();
// Returns the service that was in place; an empty pointer puts back the default.
std::shared_ptr<UiService> install_ui(std::shared_ptr<UiService> service);
using ScopedUi = ScopedInstall<UiService, install_ui>;

}  // namespace rt
