#pragma once
// What the two message windows share: a read-only memo without wrapping whose text can be
// selected and copied, an icon of the message's kind beside it, and a window that stays on top
// with only its system menu and close box. The window takes the size of its text: as wide as its
// longest line and as tall as its lines, within the screen; what does not fit scrolls.
#include <QStyle>
#include <string>

class QDialog;
class QLabel;
class QPlainTextEdit;
class QWidget;

QPlainTextEdit* new_message_memo(QWidget* parent);
// The icon of the kind (the style's message box icons), named "ImIcon".
QLabel* new_message_icon(QWidget* parent, QStyle::StandardPixmap kind);
// Every line break of the text (LF, CR LF or CR) starts a memo line; the memo's window then takes
// the size of the text.
void set_memo_text(QPlainTextEdit* memo, const std::string& text);
void make_message_window(QDialog* window, const char* title);
