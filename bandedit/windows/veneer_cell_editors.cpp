/*
 * Supplies the veneer list's in-place editing. createEditor gives the name column a plain line
 * edit and the other columns a unit edit that shares the delegate's format. setEditorData loads
 * the editor from the row's TVeneer. setModelData applies the editor to a copy, checks the copy
 * with veneer_fault, and only then stores it and calls the edited callback. Rows are a fixed 21 px
 * high, and paint draws grid lines over the default cell.
 */
#include "bandedit/windows/veneer_cell_editors.h"

#include <QPainter>
#include <QTreeWidget>

#include "bandedit/show_exception.h"
#include "bandedit/veneer_values.h"

namespace {

constexpr int row_height = 21;

// Any column other than the thickness column maps to the surplus, so callers pass only the two
// length columns.
double& length_of(TVeneer& veneer, int column) {
    return column == TVeneerRow::thickness_column ? veneer.thickness : veneer.surplus;
}

}  // namespace

CVTStringEditor::CVTStringEditor(QWidget* parent) : QLineEdit(parent) {
    setObjectName("CVTStringEditor");
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

CVTUnitEditor::CVTUnitEditor(QWidget* parent, ComPtr<IFormatSettings> format) : TUnitSpinEdit(parent) {
    setObjectName("CVTUnitEditor");
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    limits().set_min_value(0);
    set_format_settings(std::move(format));
}

TVeneerCellDelegate::TVeneerCellDelegate(QTreeWidget* tree, ComPtr<IFormatSettings> format,
                                         std::function<void(TVeneerRow&)> edited)
    : QStyledItemDelegate(tree), _tree(tree), _format(std::move(format)), _edited(std::move(edited)) {}

TVeneerRow* TVeneerCellDelegate::row_of(const QModelIndex& index) const {
    // The cast takes every item in the tree to be a TVeneerRow.
    return static_cast<TVeneerRow*>(_tree->itemFromIndex(index));
}

QWidget* TVeneerCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                           const QModelIndex& index) const {
    // The cast gives both branches of the conditional a common pointer type.
    QWidget* editor = index.column() == TVeneerRow::name_column ? static_cast<QWidget*>(new CVTStringEditor(parent))
                                                                 : new CVTUnitEditor(parent, _format);
    // The filled background hides the cell's own text under the editor.
    editor->setAutoFillBackground(true);
    return editor;
}

void TVeneerCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    TVeneerRow* row = row_of(index);
    if (!row) return;
    if (auto* text = qobject_cast<CVTStringEditor*>(editor))
        text->setText(QString::fromStdString(row->veneer.name));
    else if (auto* unit = qobject_cast<CVTUnitEditor*>(editor))
        unit->set_value(length_of(row->veneer, index.column()));
}

void TVeneerCellDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const {
    TVeneerRow* row = row_of(index);
    if (!row) return;
    // The edit is made on a copy, so a refused edit leaves the row's veneer untouched.
    TVeneer edited = row->veneer;
    if (auto* text = qobject_cast<CVTStringEditor*>(editor))
        edited.name = text->text().toStdString();
    else if (auto* unit = qobject_cast<CVTUnitEditor*>(editor))
        length_of(edited, index.column()) = unit->value();
    // Refused, the row keeps what it had; the catalogue and the edge lists hear of nothing.
    if (const std::string fault = veneer_fault(edited); !fault.empty()) return show_error_message(fault);
    row->veneer = std::move(edited);
    // An empty callback is allowed; the row is stored either way.
    if (_edited) _edited(*row);
}

void TVeneerCellDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

QSize TVeneerCellDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // Only the height is fixed; the width still comes from the default delegate.
    return {QStyledItemDelegate::sizeHint(option, index).width(), row_height};
}

void TVeneerCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The default cell is painted first and the lines go on top of it. save and restore keep the
    // pen change from reaching later painting.
    QStyledItemDelegate::paint(painter, option, index);
    // Grid lines between the cells.
    painter->save();
    painter->setPen(option.palette.color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
    painter->restore();
}
