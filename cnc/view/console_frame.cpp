#include "cnc/view/console_frame.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include "cnc/view/console_lines.h"

TConsoleFrame::TConsoleFrame(QWidget* parent) : TBaseEditFrame(parent), _memo(new QPlainTextEdit(this)) {
    setObjectName("TConsoleFrame");
    QFont font = this->font();
    font.setPixelSize(15);
    setFont(font);
    _memo->setObjectName("memo");
    _memo->setFrameShape(QFrame::NoFrame);
    _memo->setReadOnly(true);
    _memo->setEnabled(false);
    _memo->setUndoRedoEnabled(false);  // refills edit the text in place: nothing to keep for undo
    // Out of the user's reach, yet as legible as an enabled text.
    QPalette palette = _memo->palette();
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base})
        palette.setColor(QPalette::Disabled, role, palette.color(QPalette::Active, role));
    _memo->setPalette(palette);
    _memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(_memo);
}

void TConsoleFrame::fill_frame() {
    std::vector<std::string> lines = console_lines(entity());
    // An edit mostly changes a value or two of the element shown: only the lines that differ are
    // replaced, so the others are not laid out again.
    QTextDocument* document = _memo->document();
    if (!lines.empty() && lines.size() == _lines.size() && document->blockCount() == int(lines.size())) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == _lines[i]) continue;
            // Selected by position: moving to the block's end would lay the old line out first.
            const QTextBlock block = document->findBlockByNumber(int(i));
            QTextCursor cursor(block);
            cursor.setPosition(block.position() + block.length() - 1, QTextCursor::KeepAnchor);
            cursor.insertText(QString::fromStdString(lines[i]));
        }
        _lines.swap(lines);
        return;
    }
    QStringList text;
    for (const std::string& line : lines) text << QString::fromStdString(line);
    _memo->setPlainText(text.join('\n'));
    _lines.swap(lines);
}
