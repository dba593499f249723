#pragma once
// The console under the 3-D view: the focused element spelt out, each expression beside the
// value it gives (console_lines). Read-only; refilled whenever the program or the focus changes.
#include <string>
#include <vector>

#include "cnc/dialogs/base_edit_frame.h"

class QPlainTextEdit;

class TConsoleFrame : public TBaseEditFrame {
    Q_OBJECT
public:
    explicit TConsoleFrame(QWidget* parent = nullptr);

    void fill_frame() override;
    QPlainTextEdit* memo() const { return _memo; }

private:
    QPlainTextEdit* _memo;
    std::vector<std::string> _lines;  // as shown
};
