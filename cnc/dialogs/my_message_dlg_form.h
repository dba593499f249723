#pragma once
// A Yes/No question whose text may run over several lines ("Dialog").
#include <string>

#include "base/ui/easy_form.h"

class QPlainTextEdit;
class QPushButton;

class TMyMessageDlgForm : public TEasyForm {
    Q_OBJECT
public:
    explicit TMyMessageDlgForm(QWidget* parent = nullptr);

    int buResult = 0;  // 6 Yes, 7 No, 0 unanswered
    QPlainTextEdit* MeInfos;
    QPushButton* button_yes;
    QPushButton* button_no;

protected:
    void reject() override;
};

// Asks the question: 6 for Yes (also Enter); 7 for No, Escape and the close box.
int my_message_dlg(const std::string& text);
