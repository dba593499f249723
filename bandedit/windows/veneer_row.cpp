/*
 * A tree row holding one TVeneer. show writes its name and its two lengths through a format, with
 * the default veneer in bold. The < operator sorts by the tree's sort column: lengths are compared
 * with a tolerance, and names with numeric collation.
 */
#include "bandedit/windows/veneer_row.h"

#include <QCollator>
#include <QTreeWidget>

#include "base/tolerant_equal.h"

TVeneerRow::TVeneerRow(const TVeneer& v) : veneer(v) {
    setFlags(flags() | Qt::ItemIsEditable);
    setTextAlignment(thickness_column, Qt::AlignRight | Qt::AlignVCenter);
    setTextAlignment(surplus_column, Qt::AlignRight | Qt::AlignVCenter);
}

void TVeneerRow::show(IFormatSettings* format, bool is_default) {
    setText(name_column, QString::fromStdString(veneer.name));
    setText(thickness_column, QString::fromStdString(format->format(veneer.thickness, 1)));
    setText(surplus_column, QString::fromStdString(format->format(veneer.surplus, 1)));
    QFont font = treeWidget() ? treeWidget()->font() : QFont();
    font.setBold(is_default);
    // The font is set on all three columns, so the whole row of the default veneer is bold.
    for (int column = 0; column < 3; ++column) setFont(column, font);
}

bool TVeneerRow::operator<(const QTreeWidgetItem& other) const {
    // The cast takes every other row in the tree to be a TVeneerRow.
    const auto& that = static_cast<const TVeneerRow&>(other).veneer;
    const int column = treeWidget() ? treeWidget()->sortColumn() : name_column;
    if (column == thickness_column || column == surplus_column) {
        const double a = column == thickness_column ? veneer.thickness : veneer.surplus;
        const double b = column == thickness_column ? that.thickness : that.surplus;
        // Lengths that are tolerantly equal are not less in either order, so sorting treats them
        // as equal.
        return !tolerant_equal(a, b) && a < b;
    }
    QCollator collator;
    // Numeric mode compares digit runs as numbers, so "Oak 2 mm" sorts before "Oak 10 mm".
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator.compare(QString::fromStdString(veneer.name), QString::fromStdString(that.name)) < 0;
}
