#pragma once
// The UI service with Qt windows: message boxes, questions and file dialogs shown application
// modal over the active modal window, else over the owner (the host's main window).
//
// A plug-in installs it in its own copy of the runtime layer when the host's Qt shows windows to
// a person; on the offscreen platform (tests, the command line) the headless service stays.
#include <functional>

#include "platform/runtime/ui_service.h"

#include <memory>

class QDialog;
class QMessageBox;
class QWidget;

namespace rt {

// The boxes the service shows, made but not shown: sized to their text with their kind's icon.
// A question's Yes and No buttons are named "yesButton" and "noButton"; it ends with mr_yes or
// mr_no as its result.
std::unique_ptr<QMessageBox> new_message_box(const MessageBoxRequest& request, QWidget* parent);
std::unique_ptr<QDialog> new_question_box(const YesNoRequest& request, QWidget* parent);

class QtUi : public UiService {
public:
    // Gives the window that owns the dialogs when no modal window is open; may give nil.
    using Owner = std::function<QWidget*()>;

    explicit QtUi(Owner owner = {}) : _owner(std::move(owner)) {}

    int message_box(const MessageBoxRequest& request) override;
    int ask_yes_no(const YesNoRequest& request) override;
    std::optional<std::string> open_file(const FileDialogRequest& request) override;
    std::optional<std::string> save_file(const FileDialogRequest& request) override;
    int show_modal(std::string_view window_name, const std::function<int()>& show) override;

private:
    QWidget* parent() const;
    std::optional<std::string> file_dialog(const FileDialogRequest& request, bool save) const;

    Owner _owner;
};

// True when a QApplication runs on a display a person sees, or when the environment variable
// TARVIK_WINDOWS is "1" (window tests on the offscreen platform).
bool windows_shown();

// Installs a QtUi in this module's runtime layer when windows_shown(); true when it did.
bool install_qt_ui(QtUi::Owner owner = {});

}  // namespace rt
