/*
 * Fills a tool combo box from the shared tool table and keeps a work's tool in step with the
 * user's choice. fill_tool_combo filters and sorts the table by type and writes one item per tool,
 * with the tool's index as the item data. TToolCombo::fill reads the work's tool through the Work
 * callbacks and passes it in. Choosing an item, clicking the chooser button and, depending on
 * Leave, leaving the combo by Tab or mouse all lead to store_choice or refill. Every store goes
 * through Work::store and is followed by Work::refill, so the frame decides how the tool is read
 * and written.
 */
#include "cnc/dialogs/tool_combo.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <algorithm>

#include "base/ui/guarded_handler.h"
#include "cnc/config/tools.h"
#include "cnc/dialogs/select_tool.h"

void fill_tool_combo(QComboBox* combo, CTools& table, TToolType type, int32_t tool_index) {
    // Filtering and sorting change the shared table's filtered list, which the loop reads; the
    // filter stays set to this type after the call.
    table.Filtered(type, "");
    table.sort_tools(0);
    combo->clear();
    int selected = -1;
    int widest = 0;
    for (const TTool& t : table.ArrFiltered()) {
        // Example: a tool with idt 102, dimension 8, name "Drill 8" and comment "Dowel holes"
        // gives "102 - 8 - Drill 8 - Dowel holes".
        const std::string text = t.tool_type == ttUndefined ? "Undefined"
                                                            : t.tool_idt + " - " + t.tool_dimension + " - " +
                                                                  t.tool_name + " - " + t.tool_comment;
        combo->addItem(QString::fromStdString(text), t.tool_indx);
        // Each item's tooltip repeats its whole text, which the closed box may cut short.
        combo->setItemData(combo->count() - 1, QString::fromStdString(text), Qt::ToolTipRole);
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(QString::fromStdString(text)));
        // selected stays -1 when no listed tool has tool_index, and setCurrentIndex(-1) then
        // leaves the combo with no current item.
        if (t.tool_indx == tool_index) selected = combo->count() - 1;
    }
    combo->setCurrentIndex(selected);
    combo->setToolTip(combo->currentText());
    // The list shows every text whole, also one wider than the box.
    QAbstractItemView* list = combo->view();
    // The popup's minimum width is the widest text plus fixed padding, the scrollbar width and
    // both frame sides, so every item shows whole even when the box is narrower.
    list->setMinimumWidth(widest + 24 + list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * list->frameWidth());
}

TToolCombo::TToolCombo(QComboBox* combo, QAbstractButton* chooser, Work work, Leave leave)
    : QObject(combo), _combo(combo), _work(std::move(work)), _leave(leave) {
    connect(combo, &QComboBox::activated, this, ui::guarded(this, &TToolCombo::store_choice));
    if (chooser) connect(chooser, &QAbstractButton::clicked, this, ui::guarded(this, &TToolCombo::choose));
    // The focus filter is installed only when leaving the combo has an effect.
    if (leave != Leave::nothing) combo->installEventFilter(this);
}

bool TToolCombo::eventFilter(QObject* watched, QEvent* event) {
    // Not when the list drops down: that takes the focus too.
    if (watched == _combo && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus losses for any other reason pass through without a store or a refill.
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) {
            ui::run_guarded([this] {
                if (_leave == Leave::store_choice)
                    store_choice();
                else
                    _work.refill();
            });
        }
    }
    // The event is always passed on, so the combo still handles its own focus change.
    return QObject::eventFilter(watched, event);
}

void TToolCombo::fill() {
    const TTool tool = _work.tool();
    fill_tool_combo(_combo, tools(), tool.tool_type, tool.tool_indx);
}

void TToolCombo::store_choice() {
    const int item = _combo->currentIndex();
    // With no current item the work's own tool is stored again. Otherwise the item's data is a
    // tool index, which is looked up in the table.
    _work.store(item < 0 ? _work.tool() : tools().GetToolFromIndex(_combo->itemData(item).toInt()));
    _work.refill();
}

void TToolCombo::choose() {
    const TTool current = _work.tool();
    TTool chosen;
    if (select_tool(current.tool_type, "", chosen)) {
        // The tool gets the work's type whatever type the table gives it.
        chosen.tool_type = current.tool_type;
        _work.store(chosen);
        _work.refill();
    }
    // store_choice runs in both cases. After a cancelled table it stores the combo's current tool
    // again; after a choice it stores whichever item the refill left selected.
    store_choice();
}
