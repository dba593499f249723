/*
 * Shows one entity as name and value rows in a read-only two-column Qt table. show_entity collects
 * the rows into a list, then sizes the table to that list and fills every cell anew, so rows of an
 * entity shown earlier never linger; value reads them back by name. Lengths are written through
 * lengths_text with the format given at construction.
 */
#include "platform/host/gui/property_table.h"

#include <QHeaderView>
#include <utility>
#include <vector>

#include "platform/host/entity.h"
#include "platform/host/gui/length_text.h"

namespace host {

PropertyTable::PropertyTable(ComPtr<IFormatSettings> format, QWidget* parent)
    : QTableWidget(0, 2, parent), _format(std::move(format)) {
    setObjectName("propertyTable");
    setHorizontalHeaderLabels({"Property", "Value"});
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setStretchLastSection(true);
    setWordWrap(false);
}

void PropertyTable::show_entity(const CEntity* entity) {
    std::vector<std::pair<std::string, std::string>> rows;
    if (entity) {
        const EntityState& s = entity->state();
        rows = {{"name", s.name}, {"kind", kind_name(s.kind)}, {"uid", entity->uid_text()}};
        // Groups get no size or world bounds rows.
        if (s.kind != EntityKind::group) {
            rows.emplace_back("size", lengths_text(*_format, s.size));
            const Bounds box = entity->world_bounds();
            rows.emplace_back("world min", lengths_text(*_format, box.min));
            rows.emplace_back("world max", lengths_text(*_format, box.max));
        }
        rows.emplace_back("mirrored", s.mirrored ? "yes" : "no");
        // String properties come after the fixed rows, so value finds the fixed row first when a
        // key repeats its name.
        for (const auto& [key, value] : s.properties) rows.emplace_back(key.text(), value);
    }
    // A null entity leaves rows empty, so the table ends with no rows.
    setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < rowCount(); ++i) {
        const auto& [name, value] = rows[static_cast<size_t>(i)];
        setItem(i, 0, new QTableWidgetItem(QString::fromStdString(name)));
        // Long values (program XML) show their first line; the tooltip holds all of it.
        auto* cell = new QTableWidgetItem(QString::fromStdString(value).section('\n', 0, 0));
        // Tooltips stop at 4000 characters.
        cell->setToolTip(QString::fromStdString(value).left(4000));
        setItem(i, 1, cell);
    }
    resizeColumnToContents(0);
}

QString PropertyTable::value(const QString& name) const {
    for (int i = 0; i < rowCount(); ++i)
        if (item(i, 0)->text() == name) return item(i, 1)->text();
    return {};
}

}  // namespace host
