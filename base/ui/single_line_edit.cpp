#include "base/ui/single_line_edit.h"

#include <QLineEdit>
#include <QValidator>

#include <algorithm>

namespace {

bool breaks_line(QChar c) {
    return c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

QString single_line(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!breaks_line(text[i])) {
            line += text[i];
            continue;
        }
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        line += u' ';
    }
    return line;
}

// A validator changes the text of every edit before the line edit takes it, however it came
// (typed, pasted from either clipboard, dropped), and before textEdited is emitted.
class TSingleLineValidator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& pos) const override {
        if (std::none_of(input.cbegin(), input.cend(), breaks_line)) return Acceptable;
        pos = static_cast<int>(single_line(input.left(pos)).size());
        input = single_line(input);
        return Acceptable;
    }
};

}  // namespace

namespace ui {

void keep_single_line(QLineEdit* edit) {
    if (edit->validator() || !edit->inputMask().isEmpty()) return;
    edit->setValidator(new TSingleLineValidator(edit));
}

}  // namespace ui
