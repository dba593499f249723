/*
 * Shows and edits a helper point's position as three expression rows, with its total offset below
 * them. Each user edit stores the point expression and refills the frame. update_frame replaces
 * the position with point_on_side of the current face.
 */
#include "cnc/dialogs/helper_frame.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include "cnc/model/console_texts.h"

THelperFrame::THelperFrame(QWidget* parent)
    : TBaseEditFrame(parent), point(new QGridLayout(this), {"Position X", "Position Y", "Position Z"}, 300,
                                    {"La_sum_x", "La_sum_y", "La_sum_z"}) {
    setObjectName("frame_helper");
    auto* grid = static_cast<QGridLayout*>(layout());
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setColumnStretch(1, 1);
    for (const TExpressionRow& row : point.rows) row.caption->setMinimumWidth(110);
    const int row = grid->rowCount();
    grid->addWidget(named(new QLabel("Total offset", this), "LaTotalOffset"), row, 0);
    _LaTotalOffset = named(new QLabel(this), "_LaTotalOffset");
    // The total offset label spans columns 1 to 3, the same columns as the edit, "=" and value of
    // the rows above.
    grid->addWidget(_LaTotalOffset, row, 1, 1, 3);
    point.on_input({[this] { return helper()->get_point_expression(); },
                    [this](const TPoint3DExp& p) { helper()->set_point_expression(p); }},
                   [this] { refill(); });
}

ComPtr<IHelperCNC> THelperFrame::helper() const { return query<IHelperCNC>(entity()); }

void THelperFrame::fill_frame() {
    const ComPtr<IHelperCNC> h = helper();
    if (!h) {
        point.clear();
        _LaTotalOffset->clear();
        return;
    }
    // The face decides which rows can be edited, and this is set before the values are filled in.
    point.enable_for_side(h->get_side());
    _LaTotalOffset->setText(QString::fromStdString(float3_to_text(h->get_total_offset())));
    point.show(h->get_point_expression());
}

void THelperFrame::update_frame() {
    // A nil helper skips the reset, but the frame is still refilled, and fill_frame then clears
    // the rows.
    if (const ComPtr<IHelperCNC> h = helper()) h->set_point_expression(point_on_side(h->get_side()));
    refill();
}

TWrongValue THelperFrame::validate(const ComPtr<IHelperCNC>& h) const {
    if (!h) return {};
    return point.last_wrong(h->get_point());
}
