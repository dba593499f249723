/*
 * Shows a work's working side as a row of six checkable tool buttons, one for each side from Side0
 * to Side5. The buttons share an exclusive button group, so at most one is checked. fill_frame
 * checks the button of the side stored on the work. A click first moves the work's corner onto the
 * new edge, then stores the side, and then emits side_clicked.
 */
#include "cnc/dialogs/side_frame.h"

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

// The corner a work keeps when it moves onto an edge: the nearest corner on that edge.
TCorner corner_on_side(TSide side, TCorner corner) {
    // For example, moving onto Side1 turns aRB into aLB and aRT into aLT, and any other corner is
    // kept. Side0, Side5 and unknown sides keep the corner unchanged.
    switch (side) {
    case Side1:
        return corner == aRB ? aLB : (corner == aRT ? aLT : corner);
    case Side2:
        return corner == aLT ? aLB : (corner == aRT ? aRB : corner);
    case Side3:
        return corner == aLB ? aRB : (corner == aLT ? aRT : corner);
    case Side4:
        return corner == aLB ? aLT : (corner == aRB ? aRT : corner);
    default:
        return corner;
    }
}

}  // namespace

TSideFrame::TSideFrame(QWidget* parent) : TBaseEditFrame(parent), LaSide(named(new QLabel("Side", this), "LaSide")) {
    setObjectName("frame_side");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    LaSide->setMinimumWidth(110);
    row->addWidget(LaSide);
    auto* group = new QButtonGroup(this);
    for (int side = Side0; side <= Side5; ++side) {
        const std::string name = "SbSide" + std::to_string(side);
        // The side number is stored as the button's tag. button_click reads it back with tag_of
        // and side_from_tag to learn which side was pressed.
        QToolButton* button = named(new QToolButton(this), name.c_str(), side);
        button->setCheckable(true);
        // Pressed with the mouse only: a focused side button would show the help of its side,
        // which need not be the work's.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(side_glyph(static_cast<TSide>(side)));
        button->setIconSize(QSize(24, 24));
        button->setToolTip(QString("%1 (side %2)").arg(QString::fromStdString(side_text(static_cast<TSide>(side)))).arg(side));
        group->addButton(button);
        row->addWidget(button);
        // The signal is emitted after button_click, so listeners see the side already changed. It
        // is also emitted when the click changed nothing, because the early return in button_click
        // does not skip it.
        connect(button, &QToolButton::clicked, this, ui::guarded([this, button] {
            button_click(button);
            emit side_clicked();
        }));
        SbSide[side] = button;
    }
    row->addStretch();
}

void TSideFrame::fill_frame() {
    // If the entity is not an ILeafCNC, no button is checked and the buttons keep whatever state
    // they had.
    if (const ComPtr<ILeafCNC> work = query<ILeafCNC>(entity())) check_choice(SbSide, work->get_workingSide());
}

void TSideFrame::button_click(QToolButton* button) {
    const ComPtr<ILeafCNC> work = query<ILeafCNC>(entity());
    const TSide side = side_from_tag(tag_of(button));
    // A click on the current side returns here, so clicking the same side again never moves the
    // corner.
    if (!work || side == work->get_workingSide()) return;
    // The new corner is computed from the corner the work has now, mapped onto the side it is
    // moving to, and is stored before the side.
    work->set_workingCorner(corner_on_side(side, work->get_workingCorner()));
    work->set_workingSide(side);
}
