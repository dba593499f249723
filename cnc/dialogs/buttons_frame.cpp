/*
 * Builds the bottom button strip: an outer frame whose layout holds a single inner panel, and a
 * row in that panel with a stretch before the two buttons, so they sit at its right edge.
 */
#include "cnc/dialogs/buttons_frame.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "base/ui/easy_form.h"
#include "base/ui/guarded_handler.h"
#include "base/ui/modal_result.h"
#include "platform/runtime/ui_service.h"

TButtonsFrame::TButtonsFrame(QWidget* parent)
    : QFrame(parent), panel_buttons(new QWidget(this)), button_ok(new QPushButton("OK", panel_buttons)),
      button_cancel(new QPushButton("Cancel", panel_buttons)) {
    setObjectName("frame_buttons");
    panel_buttons->setObjectName("panel_buttons");
    button_ok->setObjectName("button_ok");
    button_cancel->setObjectName("button_cancel");
    // 39 pixels is the 8-pixel top margin, the 23-pixel button and the 8-pixel bottom margin set
    // on the row below.
    setFixedHeight(39);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    auto* frame_layout = new QHBoxLayout(this);
    frame_layout->setContentsMargins(0, 0, 0, 0);
    frame_layout->addWidget(panel_buttons);
    auto* row = new QHBoxLayout(panel_buttons);
    row->setContentsMargins(0, 8, 8, 8);
    row->setSpacing(8);
    row->addStretch();
    // Both buttons get the same fixed size and are added in the order OK, then Cancel, from left
    // to right.
    for (QPushButton* b : {button_ok, button_cancel}) {
        b->setFixedSize(74, 23);
        row->addWidget(b);
    }
    TEasyForm::make_default_button(button_ok);
    TEasyForm::make_cancel_button(button_cancel);
    connect(button_cancel, &QPushButton::clicked, this, ui::guarded(this, &TButtonsFrame::button_cancelClick));
    set_modal_result(button_ok, rt::mr_ok);
    set_modal_result(button_cancel, rt::mr_cancel);
}
