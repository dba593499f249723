#pragma once
// The "(IDT) ID Tool" combo box of a work frame and its "..." button:
// - fill: the tools of the work's tool type, each item carrying its tool_indx, the work's tool
//   selected;
// - choosing an item stores that tool in the work (nothing selected: the work's tool again);
// - "..." opens the tool table (select_tool) on the work's tool type; a tool chosen there gets
//   that type and is stored, then the combo's choice is stored as above.
// After each store the frame refills. The frame says how its work's tool is read and stored.
#include <QObject>
#include <functional>

#include "cnc/model/tool_record.h"

class CTools;
class QAbstractButton;
class QComboBox;

// Fills the combo with the tools of the type (the table's filter is set to it): "idt - dimension
// - name - comment", "Undefined" for an untyped tool, sorted by identifier; selects the item of
// tool_index (none when no tool has it).
void fill_tool_combo(QComboBox* combo, CTools& table, TToolType type, int32_t tool_index);

class TToolCombo : public QObject {
    Q_OBJECT
public:
    struct Work {
        std::function<TTool()> tool;               // the work's tool
        std::function<void(const TTool&)> store;   // set_tool on the work
        std::function<void()> refill;              // the frame's refill
    };
    // What leaving the list by the keyboard or the mouse does.
    enum class Leave { nothing, store_choice, refill };

    // The chooser may be nil (a frame without "...").
    TToolCombo(QComboBox* combo, QAbstractButton* chooser, Work work, Leave leave = Leave::nothing);

    void fill();
    // Stores the selected item's tool, then refills.
    void store_choice();
    // "...": picks a tool in the tool table.
    void choose();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QComboBox* _combo;
    Work _work;
    Leave _leave;
};
