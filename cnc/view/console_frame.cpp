#include "cnc/view/console_frame.h"

#include <QPlainTextEdit>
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
    QStringList text;
    for (const std::string& line : console_lines(entity())) text << QString::fromStdString(line);
    _memo->setPlainText(text.join('\n'));
}
