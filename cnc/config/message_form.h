#pragma once
// The message window's entry and its "Save export informations" action. The window itself
// belongs to the UI layer, which installs it; until then the text goes to a message box of
// the UI service.
#include <functional>
#include <string>

#include "platform/runtime/date_time.h"

struct MessageFormRequest {
    std::string text;          // lines ended by LF
    bool show_save = false;    // "Save export informations"
    bool show_folder = false;  // "Show export folder"
};

using MessageForm = std::function<void(const MessageFormRequest&)>;
// Returns the window that was installed; an empty function puts back the message box.
MessageForm install_message_form(MessageForm form);

// Shows the text modally. When the window has closed, export_information_lines is released,
// whichever caller showed it.
void show_message_form(const std::string& text, bool show_save, bool show_folder);

// The proposed name of a saved table: "2026_12_09_13_17_54_005.txt".
std::string export_informations_file_name(rt::DateTime now);
// Asks where to save (starting in the export folder), then writes export_information_lines
// sorted without regard to case. False when there are no lines or the user cancelled.
bool save_export_informations();
