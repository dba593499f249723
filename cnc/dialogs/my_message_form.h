#pragma once
// The message window ("Informations"): the message list of an export or a check as copyable
// text, with "Save export informations" (the export-information table of the run) and "Show
// export folder" when asked for.
#include <functional>
#include <string>

#include "base/ui/easy_form.h"
#include "cnc/config/message_form.h"

class QPlainTextEdit;
class QPushButton;

class TMyMessageForm : public TEasyForm {
    Q_OBJECT
public:
    explicit TMyMessageForm(QWidget* parent = nullptr);

    QPlainTextEdit* MeInfos;
    QWidget* Panel1;
    QPushButton* button_ok;
    QPushButton* button_save;
    QPushButton* button_show_export_folder;

private:
    void button_saveClick();
    void button_show_export_folderClick();
};

// Shows the window modally with the request's text and buttons.
void show_my_message_form(const MessageFormRequest& request);

// Makes the plug-in's message window TMyMessageForm, when the program runs on a real display
// (not the offscreen or minimal platform); elsewhere the messages keep their current route.
// True when installed.
bool install_message_window();
// Puts back the message box when install_message_window had installed the window.
void uninstall_message_window();

// How "Show export folder" opens a folder (an absolute path, without a trailing separator) in
// the desktop's file manager; false when the desktop has no way to. Tests put their own.
using FolderOpener = std::function<bool(const std::string& folder)>;
// Returns the opener that was installed; an empty function puts back the desktop's.
FolderOpener install_folder_opener(FolderOpener opener);
