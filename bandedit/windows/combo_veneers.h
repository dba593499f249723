#pragma once
// The rows of the block window's four veneer lists: row 0 "---" (no veneer), row 1 the default
// veneer, then every other catalogue veneer by name. Rows are told apart by id, so veneers that
// share a name each keep their row.
#include <QStringList>
#include <map>
#include <string>
#include <vector>

#include "bandedit/veneer_catalogue.h"

class CComboVeneers {
public:
    void get(const CVeneersItems& catalogue);

    const std::vector<TVeneer>& items() const { return _items; }
    const QStringList& strings() const { return _strings; }
    // The id a list showing the row stands for: no row (-1) is placeholder_id, row 0 no veneer.
    GUID get_id(int row) const;
    // The row a list shows for the id: none (-1) for placeholder_id and for an id without a row.
    int shown_index(const GUID& id) const;

private:
    std::vector<TVeneer> _items;
    QStringList _strings;
    std::map<std::string, int> _indexes;  // GUID text of a row's id -> row
};
