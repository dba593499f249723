#pragma once
// What the two message windows share: a read-only memo with both scroll bars and no wrapping, and
// a window that stays on top with only its system menu and close box.
#include <string>

class QDialog;
class QPlainTextEdit;
class QWidget;

QPlainTextEdit* new_message_memo(QWidget* parent);
// Every line break of the text (LF, CR LF or CR) starts a memo line.
void set_memo_text(QPlainTextEdit* memo, const std::string& text);
void make_message_window(QDialog* window, const char* title);
