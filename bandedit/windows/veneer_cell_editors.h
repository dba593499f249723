#pragma once
// The in-place editors of the veneer list: the name in a plain edit, the thickness and the
// surplus in unit edits of the list's format (no negative lengths). Enter stores the edit,
// Escape drops it; an edit no edge band can have (an empty name, a length over 100 mm) is
// refused with a message.
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>

class QTreeWidget;

#include "bandedit/windows/unit_spin_edit.h"
#include "bandedit/windows/veneer_row.h"

class CVTStringEditor : public QLineEdit {
    Q_OBJECT
public:
    explicit CVTStringEditor(QWidget* parent);
};

class CVTUnitEditor : public TUnitSpinEdit {
    Q_OBJECT
public:
    CVTUnitEditor(QWidget* parent, ComPtr<IFormatSettings> format);
};

class TVeneerCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // edited hears of every row whose edit was stored.
    TVeneerCellDelegate(QTreeWidget* tree, ComPtr<IFormatSettings> format, std::function<void(TVeneerRow&)> edited);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TVeneerRow* row_of(const QModelIndex& index) const;

    QTreeWidget* _tree;
    ComPtr<IFormatSettings> _format;
    std::function<void(TVeneerRow&)> _edited;
};
