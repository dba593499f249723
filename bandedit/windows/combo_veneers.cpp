/*
 * Builds the rows of a veneer combo box from the catalogue: a "---" placeholder row, then the
 * default veneer, then the other veneers sorted by name without regard to case. _strings holds the
 * row texts, and _indexes maps each row's id text back to its row number for shown_index.
 */
#include "bandedit/windows/combo_veneers.h"

#include <QCollator>

#include <algorithm>

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void CComboVeneers::get(const CVeneersItems& catalogue) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    auto by_name = [&](const TVeneer& a, const TVeneer& b) { return collator.compare(qt(a.name), qt(b.name)) < 0; };

    std::vector<TVeneer> others;
    TVeneer default_veneer;
    // get_item returns false when the catalogue does not hold default_id, and the default row is
    // then left out.
    const bool has_default = catalogue.get_item(catalogue.default_id(), default_veneer);
    for (const TVeneer& v : catalogue.items())
        if (v._id != catalogue.default_id()) others.push_back(v);
    // Stable: veneers of one name keep the catalogue's order.
    std::stable_sort(others.begin(), others.end(), by_name);

    _items.clear();
    // The placeholder row has the empty id, so an empty id is shown as row 0.
    _items.push_back(TVeneer::init(GUID{}, "---", 0, 0));
    if (has_default) _items.push_back(default_veneer);
    _items.insert(_items.end(), others.begin(), others.end());

    _strings.clear();
    _indexes.clear();
    for (int row = 0; row < static_cast<int>(_items.size()); ++row) {
        _strings << qt(_items[row].name);
        _indexes[guid_to_string(_items[row]._id)] = row;
    }
}

GUID CComboVeneers::get_id(int row) const {
    // A row outside the list gives placeholder_id.
    if (row < 0 || row >= static_cast<int>(_items.size())) return placeholder_id;
    return _items[row]._id;
}

int CComboVeneers::shown_index(const GUID& id) const {
    // placeholder_id shows no row. An empty id that is not in _indexes falls back to row 0, and
    // any other unknown id shows no row.
    if (id == placeholder_id) return -1;
    const auto row = _indexes.find(guid_to_string(id));
    if (row != _indexes.end()) return row->second;
    return id.is_empty() ? 0 : -1;
}
