#pragma once
// The entity's data and string properties as a two-column table (read only).
#include <QTableWidget>

namespace host {

class CEntity;

class PropertyTable : public QTableWidget {
public:
    explicit PropertyTable(QWidget* parent = nullptr);

    // An empty table for nil.
    void show_entity(const CEntity* entity);
    // The value in the row of that name; empty when there is no such row.
    QString value(const QString& name) const;
};

}  // namespace host
