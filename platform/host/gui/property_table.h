#pragma once
// The entity's data and string properties as a two-column table (read only).
#include <QTableWidget>

#include "base/format_settings.h"

namespace host {

class CEntity;

class PropertyTable : public QTableWidget {
public:
    // Lengths are written in the format given.
    explicit PropertyTable(ComPtr<IFormatSettings> format, QWidget* parent = nullptr);

    // An empty table for nil.
    void show_entity(const CEntity* entity);
    // The value in the row of that name; empty when there is no such row.
    QString value(const QString& name) const;

private:
    ComPtr<IFormatSettings> _format;
};

}  // namespace host
