/*
 * Edits a group's or path's offset as three expression rows. Edits go through group() into
 * set_offset_exp, fill_frame reads the expressions back, and validate checks the evaluated offset.
 */
#include "cnc/dialogs/group_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "cnc/model/path_interfaces.h"

TGroupFrame::TGroupFrame(QWidget* parent)
    : TBaseEditFrame(parent), offset(new QGridLayout(this), {"Offset X", "Offset Y", "Offset Z"}, 200) {
    setObjectName("frame_group");
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnStretch(1, 1);
    for (const TExpressionRow& row : offset.rows) row.caption->setMinimumWidth(110);
    // The Z row is disabled permanently, so its expression and value are shown but cannot be typed
    // over.
    const TExpressionRow& z = offset.rows[2];
    for (QWidget* w : {static_cast<QWidget*>(z.caption), static_cast<QWidget*>(z.edit),
                       static_cast<QWidget*>(z.equals), static_cast<QWidget*>(z.value)})
        w->setEnabled(false);
    // Enter stores the offset without showing the frame again.
    offset.on_input({[this] { return group()->get_offset_exp(); },
                     [this](const TPoint3DExp& p) { group()->set_offset_exp(p); }},
                    [this] { refill(); }, {});
}

ComPtr<IEntityCNC> TGroupFrame::group() const {
    const ComPtr<IEntityCNC> e = entity();
    // Both group kinds are read through get_offset_exp on IEntityCNC, so the element is returned
    // as it is and not queried to either interface.
    return supports<IGroupCNC>(e) || supports<ISetupGroupCNC>(e) ? e : nullptr;
}

void TGroupFrame::fill_frame() {
    if (const ComPtr<IEntityCNC> g = group())
        offset.show(g->get_offset_exp());
    else
        offset.clear();
}

TWrongValue TGroupFrame::validate(const ComPtr<IEntityCNC>& element) const {
    if (!element) return {};
    // last_wrong gets the evaluated offset, not the expressions.
    return offset.last_wrong(element->get_offset());
}
