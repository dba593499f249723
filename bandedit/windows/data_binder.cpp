/*
 * Keeps two sets of controls: those holding a definite value and those the user changed. While a
 * collection is open it also keeps one value entry per control. lock opens the collection,
 * clear_value and append fill it, and unlock writes each entry to its control, clears its modified
 * mark and tints it. Later user edits go through validate or changed, and read gives values only
 * for controls in the valid set.
 */
#include "bandedit/windows/data_binder.h"

#include <QWidget>

#include <algorithm>

#include "bandedit/windows/assigners.h"
#include "bandedit/windows/control_tint.h"
#include "base/dictionary.h"

namespace {

// The control's own enabled flag, whatever its parents say.
bool own_enabled(QWidget* control) { return !control->testAttribute(Qt::WA_ForceDisabled); }

}  // namespace

ComPtr<IDataBinder> NewDataBinder() { return make_object<CDataBinder>(); }

void CDataBinder::TControlSet::include(QWidget* control) {
    if (!contains(control)) _controls.push_back(control);
}

void CDataBinder::TControlSet::exclude(QWidget* control) { std::erase(_controls, control); }

bool CDataBinder::TControlSet::contains(QWidget* control) const {
    return std::find(_controls.begin(), _controls.end(), control) != _controls.end();
}

bool CDataBinder::lock() {
    const bool was_open = locked();
    // emplace replaces an open collection with an empty one, dropping its entries.
    _values.emplace();
    return !was_open;
}

bool CDataBinder::unlock() {
    if (!locked()) return false;
    // The collection is closed before any control is written, so locked is already false during
    // the writes.
    const auto values = std::move(*_values);
    _values.reset();
    for (const auto& [control, entry] : values) {
        // A control whose entry is empty is disabled; a control with an entry stays enabled, even
        // when its value turns out empty.
        control->setEnabled(!entry._empty);
        _modified.exclude(control);
        if (const CAssigner* assigner = find_assigner(control)) {
            // An empty value takes the control out of the valid set, so read gives nothing for it
            // and it gets the differing-values tint.
            if (entry._value.empty())
                _valids.exclude(control);
            else
                _valids.include(control);
            assigner->write_control(control, entry._value);
        }
        recolor(control);
    }
    return true;
}

void CDataBinder::clear_value(QWidget* control) {
    // clear_value and append both need an open collection; append also needs the control
    // registered by clear_value, else it throws.
    if (!locked()) throw EDictionary("No collection of values is open.");
    (*_values)[control] = TValueEntry::clear();
}

void CDataBinder::validate(QWidget* control) {
    _valids.include(control);
    _modified.include(control);
    recolor(control);
}

bool CDataBinder::changed(QWidget* control) {
    if (locked()) return false;
    validate(control);
    return true;
}

bool CDataBinder::read(QWidget* control, TValue& value) {
    value = TValue();
    if (_valids.contains(control))
        if (const CAssigner* assigner = find_assigner(control)) value = assigner->read_control(control);
    return !value.empty();
}

TValue CDataBinder::value(QWidget* control) {
    TValue v;
    if (!read(control, v)) throw EDataBinderRead();
    return v;
}

void CDataBinder::append(QWidget* control, const TValue& value) {
    if (!locked()) throw EDictionary("No collection of values is open.");
    auto entry = _values->find(control);
    if (entry == _values->end()) throw EDictionary("key not in dict");
    entry->second.append(value);
}

bool CDataBinder::modified(QWidget* control) { return _modified.contains(control); }

void CDataBinder::recolor(QWidget* control) { tint_control(control, own_enabled(control), _valids.contains(control)); }
