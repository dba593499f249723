/*
 * Shows and edits whether the focused outline group is exported as one outline. Its one visible
 * control is a check box; fill_frame sets it from the group and clears it for anything that is not
 * one.
 */
#include "cnc/dialogs/outline_group_frame.h"

#include <QCheckBox>
#include <QLabel>
#include <QVBoxLayout>

TOutlineGroupFrame::TOutlineGroupFrame(QWidget* parent)
    : TBaseEditFrame(parent), LaOutlineGroup(named(new QLabel("Outline group", this), "LaOutlineGroup")),
      CBOneOutline(named(new QCheckBox("Export as one outline", this), "CBOneOutline", 1000)) {
    setObjectName("frame_one_outline");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(LaOutlineGroup);
    layout->addWidget(CBOneOutline);
    LaOutlineGroup->hide();
}

ComPtr<IOutlineGroupCNC> TOutlineGroupFrame::OutlineGroup() const { return query<IOutlineGroupCNC>(entity()); }

void TOutlineGroupFrame::fill_frame() {
    const ComPtr<IOutlineGroupCNC> group = OutlineGroup();
    // Cleared when the focused element is not an outline group.
    CBOneOutline->setChecked(group && group->get_oneOutline());
}
