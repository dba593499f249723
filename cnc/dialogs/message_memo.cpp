#include "cnc/dialogs/message_memo.h"

#include <QDialog>
#include <QPlainTextEdit>

QPlainTextEdit* new_message_memo(QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName("MeInfos");
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setTabStopDistance(memo->fontMetrics().horizontalAdvance(' ') * 8);
    return memo;
}

void set_memo_text(QPlainTextEdit* memo, const std::string& text) {
    memo->setPlainText(QString::fromStdString(text).replace("\r\n", "\n").replace('\r', '\n'));
}

void make_message_window(QDialog* window, const char* title) {
    window->setWindowTitle(title);
    window->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::WindowStaysOnTopHint);
    window->resize(800, 200);
}
