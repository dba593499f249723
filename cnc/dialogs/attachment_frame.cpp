/*
 * Lets the user pick a work's reference corner from four checkable tool buttons in one button
 * group. Each button carries its corner as its help tag; a click reads the corner back from that
 * tag, stores it in the focused work and redraws every glyph. update_frame enables only the
 * corners on the work's working side, then presses the button of the work's corner. The selected
 * corner's glyph is drawn apart from the other three.
 */
#include "cnc/dialogs/attachment_frame.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

#include "base/ui/guarded_handler.h"
#include "cnc/dialogs/choice_buttons.h"
#include "cnc/dialogs/frame_glyphs.h"
#include "cnc/model/enum_texts.h"
#include "cnc/model/work_interfaces.h"

namespace {

QToolButton* corner_button(QWidget* parent, const char* name, TCorner corner) {
    // The tag is the corner value itself, which RbLB_Click turns back into a corner with
    // corner_from_tag.
    auto* button = named(new QToolButton(parent), name, corner);
    button->setCheckable(true);
    // Pressed with the mouse only: the corners' help keys are those of the sides.
    button->setFocusPolicy(Qt::NoFocus);
    button->setIconSize(QSize(24, 24));
    button->setToolTip(QString::fromStdString("Corner " + corner_text(corner)));
    return button;
}

}  // namespace

TAttachmentFrame::TAttachmentFrame(QWidget* parent)
    : TBaseEditFrame(parent), LaAttachment(named(new QLabel("Reference corner", this), "LaAttachment")),
      SbLB(corner_button(this, "SbLB", aLB)), SbRB(corner_button(this, "SbRB", aRB)),
      SbRT(corner_button(this, "SbRT", aRT)), SbLT(corner_button(this, "SbLT", aLT)),
      _buttons{SbLB, SbRB, SbRT, SbLT} {
    setObjectName("frame_attachment");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    LaAttachment->setMinimumWidth(110);
    row->addWidget(LaAttachment);
    // A button group is exclusive by default, so checking one corner unchecks the others.
    auto* group = new QButtonGroup(this);
    for (QToolButton* button : _buttons) {
        group->addButton(button);
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, ui::guarded([this, button] { RbLB_Click(button); }));
    }
    row->addStretch();
    // Until the frame is filled, the glyphs show the left-bottom corner as selected.
    show_glyphs(aLB);
}

void TAttachmentFrame::fill_frame() { update_frame(); }

void TAttachmentFrame::update_frame() {
    const ComPtr<ILeafCNC> work = query<ILeafCNC>(entity());
    // Without a work the buttons keep whatever state they had.
    if (!work) return;
    // All four are enabled first, so corners disabled for an earlier side do not stay disabled;
    // Side1, for example, then leaves only LB and LT usable.
    for (QToolButton* button : _buttons) button->setEnabled(true);
    switch (work->get_workingSide()) {
    case Side1:  // the left edge
        SbRB->setEnabled(false), SbRT->setEnabled(false);
        break;
    case Side2:  // the bottom edge
        SbRT->setEnabled(false), SbLT->setEnabled(false);
        break;
    case Side3:  // the right edge
        SbLB->setEnabled(false), SbLT->setEnabled(false);
        break;
    case Side4:  // the top edge
        SbLB->setEnabled(false), SbRB->setEnabled(false);
        break;
    default:
        break;
    }
    const TCorner corner = work->get_workingCorner();
    check_choice(_buttons, corner);
    show_glyphs(corner);
}

void TAttachmentFrame::RbLB_Click(QToolButton* button) {
    // The glyphs follow the click even when the focused element is not a work.
    const TCorner corner = corner_from_tag(tag_of(button));
    if (const ComPtr<ILeafCNC> work = query<ILeafCNC>(entity())) work->set_workingCorner(corner);
    show_glyphs(corner);
}

void TAttachmentFrame::show_glyphs(TCorner selected) {
    // _buttons is ordered LB, RB, RT, LT and indexed here by the corner value c.
    for (int c = aLB; c <= aLT; ++c) _buttons[c]->setIcon(corner_glyph(static_cast<TCorner>(c), c == selected));
}
