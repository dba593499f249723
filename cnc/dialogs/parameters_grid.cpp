/*
 * Makes a QTableWidget whose rows move only when the owner agrees. The custom row header asks
 * _on_beginRowDrag when a header cell is pressed. A finished drag is undone in the header, checked
 * with _on_endRowDrag and passed on as rowMoved. close_cell_editor lets the owner end editing from
 * code, and Enter opens the current editable cell instead of moving the selection.
 */
#include "cnc/dialogs/parameters_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

#include "base/ui/guarded_handler.h"

namespace {

// Asks the grid's begin check before a row's header cell may be dragged; a refused press only
// makes that row current.
class RowHeader : public QHeaderView {
public:
    explicit RowHeader(TParametersGrid* grid) : QHeaderView(Qt::Vertical, grid), _grid(grid) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        // logicalIndexAt gives -1 below the last row, so a press on empty header space skips the
        // check and goes straight to the base class.
        int row = logicalIndexAt(event->position().toPoint());
        int destination = row;
        // destination starts as the pressed row because the check takes both values by reference.
        // A check that is set and returns false stops the drag before the base class can start it.
        if (row >= 0 && _grid->_on_beginRowDrag && !_grid->_on_beginRowDrag(row, destination)) {
            // A negative current column (no current cell) becomes 0, so the pressed row still gets
            // a current cell.
            _grid->setCurrentCell(row, std::max(_grid->currentColumn(), 0));
            event->accept();
            return;
        }
        QHeaderView::mousePressEvent(event);
    }

private:
    TParametersGrid* _grid;
};

}  // namespace

TParametersGrid::TParametersGrid(QWidget* parent) : QTableWidget(parent) {
    auto* header = new RowHeader(this);
    setVerticalHeader(header);
    header->setSectionsMovable(true);
    header->setSectionsClickable(true);
    connect(header, &QHeaderView::sectionMoved, this, ui::guarded(this, &TParametersGrid::section_moved));
}

void TParametersGrid::section_moved(int, int from, int to) {
    // moveSection below emits sectionMoved again; the flag makes that echo return at once, so the
    // row is not reported twice.
    if (_moving_back) return;
    // The header only showed the drag: the rows keep their places until the owner moves them.
    _moving_back = true;
    verticalHeader()->moveSection(to, from);
    _moving_back = false;
    // These are copies because the end check may change them through its references, and rowMoved
    // reports whatever it leaves. For example, a drag from 2 to 5 puts the header back at 2, the
    // check gets (2, 5), and rowMoved(2, 5) follows unless the check refuses.
    int origin = from;
    int destination = to;
    if (!_on_endRowDrag || _on_endRowDrag(origin, destination)) emit rowMoved(origin, destination);
}

void TParametersGrid::close_cell_editor(bool store) {
    if (state() != EditingState) return;
    QWidget* editor = indexWidget(currentIndex());
    if (!editor) return;
    // commitData writes the editor's text into the item before closing; with store false,
    // RevertModelCache closes the editor without writing.
    if (store) commitData(editor);
    closeEditor(editor, store ? QAbstractItemDelegate::NoHint : QAbstractItemDelegate::RevertModelCache);
}

void TParametersGrid::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Only a bare Enter is taken here, with the keypad flag allowed. Any other key, or Enter with
    // Shift, Ctrl or Alt, goes to QTableWidget.
    if (!enter || (event->modifiers() & ~Qt::KeypadModifier)) return QTableWidget::keyPressEvent(event);
    if (state() != EditingState && currentItem() && (currentItem()->flags() & Qt::ItemIsEditable))
        editItem(currentItem());
    // The event is accepted whether or not an editor opened, so Enter never moves the current cell
    // and never reaches the parent widget.
    event->accept();
}
