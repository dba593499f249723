#pragma once
// One row of the veneer list: a copy of a catalogue veneer, shown as name, thickness and surplus.
// Names sort as the user reads them (numbers by value, letter case counts); lengths by value.
#include <QTreeWidgetItem>

#include "base/format_settings.h"
#include "base/veneer_interfaces.h"

class TVeneerRow : public QTreeWidgetItem {
public:
    enum Column { name_column = 0, thickness_column = 1, surplus_column = 2 };

    explicit TVeneerRow(const TVeneer& veneer);

    TVeneer veneer;

    // The texts in the format; the default veneer's row is bold.
    void show(IFormatSettings* format, bool is_default);
    bool operator<(const QTreeWidgetItem& other) const override;
};
