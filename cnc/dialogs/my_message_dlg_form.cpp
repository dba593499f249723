/*
 * Builds the Yes/No question window and asks it. The constructor lays out the question memo with a
 * question icon beside it and the two buttons below, and each button records its answer in
 * buResult. reject turns every other way out into No. my_message_dlg fills the memo, shows the
 * window modally through the UI service and folds any result into Yes or No.
 */
#include "cnc/dialogs/my_message_dlg_form.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/ui/modal_result.h"
#include "cnc/dialogs/message_memo.h"
#include "platform/runtime/ui_service.h"

TMyMessageDlgForm::TMyMessageDlgForm(QWidget* parent)
    : TEasyForm(parent), MeInfos(new_message_memo(this)), button_yes(new QPushButton("Yes", this)),
      button_no(new QPushButton("No", this)) {
    setObjectName("TMyMessageDlgForm");
    make_message_window(this, "Dialog");
    MeInfos->setFocusPolicy(Qt::ClickFocus);  // not a tab stop
    // The question reads as the text of a message, and can still be selected and copied.
    MeInfos->setFrameShape(QFrame::NoFrame);
    MeInfos->viewport()->setBackgroundRole(QPalette::Window);
    button_yes->setObjectName("button_yes");
    button_no->setObjectName("button_no");

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 8, 8);
    buttons->addStretch();
    for (QPushButton* b : {button_yes, button_no}) {
        b->setFixedSize(74, 23);
        buttons->addWidget(b);
    }
    auto* message = new QHBoxLayout;
    message->setSpacing(12);
    message->addWidget(new_message_icon(this, QStyle::SP_MessageBoxQuestion));
    message->addWidget(MeInfos, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 4, 0);
    layout->addLayout(message, 1);
    layout->addLayout(buttons);

    make_default_button(button_yes);
    make_cancel_button(button_no);
    // Each click records its answer before the window closes, so reject finishes with the button
    // that was pressed instead of 0.
    connect(button_yes, &QPushButton::clicked, this, [this] { buResult = rt::mr_yes; });
    connect(button_no, &QPushButton::clicked, this, [this] { buResult = rt::mr_no; });
    set_modal_result(button_yes, rt::mr_yes);
    set_modal_result(button_no, rt::mr_no);
}

void TMyMessageDlgForm::reject() {
    // Any other way out of the question is No.
    if (buResult == 0) buResult = rt::mr_no;
    done(buResult);
}

int my_message_dlg(const std::string& text) {
    TMyMessageDlgForm form;
    // The text goes in before the window is shown: set_memo_text sizes the finished window to it.
    set_memo_text(form.MeInfos, text);
    form.button_yes->setFocus();
    const int result = rt::ui().show_modal("TMyMessageDlgForm", [&form] { return form.exec(); });
    // Any result other than Yes counts as No.
    return result == rt::mr_yes ? rt::mr_yes : rt::mr_no;
}
