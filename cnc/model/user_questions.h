#pragma once
// Questions and messages of the plug-in's dialogs, shown through the process's UI service.
#include <string>

// A modal Yes/No question whose buttons carry the given captions ("Yes to All", "No to All");
// rt::mr_yes or rt::mr_no.
int ask_yes_no(const std::string& message, const std::string& yes_caption, const std::string& no_caption);

// The message of a property dialog's control whose text does not evaluate:
// ERROR! "text" - Wrong value!
std::string wrong_value_message(const std::string& control_text);
// Shows wrong_value_message in a message box. The dialog selects and focuses the control.
void show_wrong_value(const std::string& control_text);
