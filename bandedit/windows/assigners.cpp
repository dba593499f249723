/*
 * Gives each kind of control an assigner that reads the control's state into a TValue and writes a
 * TValue back into it. CAssignerOf does the type test and the cast, so each concrete assigner only
 * supplies read and write for its own widget class. find_assigner asks the one registered list,
 * which is built on first use, in its fixed order and returns the first assigner that accepts the
 * control.
 */
#include "bandedit/windows/assigners.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolBar>

#include <memory>
#include <vector>

#include "bandedit/windows/float_spin_edit.h"
#include "bandedit/windows/int_spin_edit.h"

namespace {

QString qt(const std::string& text) { return QString::fromStdString(text); }

template <class W>
class CAssignerOf : public CAssigner {
public:
    // qobject_cast also accepts subclasses of W, which is why the order of registration decides
    // which assigner takes a control.
    bool accepts(QWidget* control) const final { return qobject_cast<W*>(control) != nullptr; }
    TValue read_control(QWidget* control) const final { return read(static_cast<W*>(control)); }
    void write_control(QWidget* control, const TValue& value) const final { write(static_cast<W*>(control), value); }

protected:
    virtual TValue read(W* control) const = 0;
    virtual void write(W* control, const TValue& value) const = 0;
};

class CAssigner_TCombobox : public CAssignerOf<QComboBox> {
    TValue read(QComboBox* c) const override { return c->currentIndex(); }
    // -1 leaves the combo box with no current row.
    void write(QComboBox* c, const TValue& v) const override { c->setCurrentIndex(v.empty() ? -1 : v.as_integer()); }
};

class CAssigner_TCheckbox : public CAssignerOf<QCheckBox> {
    TValue read(QCheckBox* c) const override {
        // The grey state reads back as empty, so a mixed value stays mixed after a round trip.
        if (c->checkState() == Qt::PartiallyChecked) return {};
        return c->isChecked();
    }
    void write(QCheckBox* c, const TValue& v) const override {
        if (v.empty()) {
            // The grey state needs tristate, so tristate is switched on before the box is set to
            // it.
            c->setTristate(true);
            c->setCheckState(Qt::PartiallyChecked);
        } else {
            c->setCheckState(v.as_boolean() ? Qt::Checked : Qt::Unchecked);
        }
    }
};

// The spin edits: empty while the text is, else the value.
template <class Edit, auto as_value>
class CAssignerOfSpinEdit : public CAssignerOf<Edit> {
    TValue read(Edit* c) const override {
        // An empty text means no value, not zero.
        if (c->text().isEmpty()) return {};
        return c->value();
    }
    void write(Edit* c, const TValue& v) const override {
        if (v.empty())
            c->clear();
        else
            c->set_value((v.*as_value)());
    }
};
using CAssigner_TIntSpinEdit = CAssignerOfSpinEdit<TIntSpinEdit, &TValue::as_integer>;
using CAssigner_TAbstractFloatSpinEdit = CAssignerOfSpinEdit<TAbstractFloatSpinEdit, &TValue::as_extended>;

// The position of the first checked button; empty when none is checked.
template <class Button>
TValue first_checked(const QList<Button*>& buttons) {
    // The position is an index into the list given, so for a tool bar it counts only the checkable
    // actions.
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked()) return i;
    return {};
}

// The radio buttons directly inside the group box, in order.
QList<QRadioButton*> radio_buttons(QGroupBox* group) {
    // Only direct children are found, so radio buttons nested inside another widget are not
    // counted.
    return group->findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
}

class CAssigner_TRadioGroup : public CAssignerOf<QGroupBox> {
    TValue read(QGroupBox* g) const override { return first_checked(radio_buttons(g)); }
    void write(QGroupBox* g, const TValue& v) const override {
        // An empty value, or an index beyond the buttons, leaves every button unchecked.
        const int chosen = v.empty() ? -1 : v.as_integer();
        const auto buttons = radio_buttons(g);
        for (int i = 0; i < buttons.size(); ++i) {
            // An exclusive radio button cannot be unchecked by itself.
            const bool exclusive = buttons[i]->autoExclusive();
            // Exclusivity is turned off around each setChecked and then restored, so
            // setChecked(false) takes effect and the group can be left with no choice.
            buttons[i]->setAutoExclusive(false);
            buttons[i]->setChecked(i == chosen);
            buttons[i]->setAutoExclusive(exclusive);
        }
    }
};

// The tool bar's buttons: its actions that can be checked, in order.
QList<QAction*> toolbar_buttons(QToolBar* bar) {
    QList<QAction*> buttons;
    for (QAction* action : bar->actions())
        if (action->isCheckable()) buttons.push_back(action);
    return buttons;
}

void allow_all_up(const QList<QAction*>& buttons, bool allow) {
    for (QAction* button : buttons)
        if (QActionGroup* group = button->actionGroup())
            group->setExclusionPolicy(allow ? QActionGroup::ExclusionPolicy::ExclusiveOptional
                                            : QActionGroup::ExclusionPolicy::Exclusive);
}

class CAssigner_TToolbar : public CAssignerOf<QToolBar> {
    TValue read(QToolBar* bar) const override { return first_checked(toolbar_buttons(bar)); }
    void write(QToolBar* bar, const TValue& v) const override {
        const int down = v.empty() ? -1 : v.as_integer();
        const auto buttons = toolbar_buttons(bar);
        // Exclusive action groups are made optional first, so every button can be put up.
        allow_all_up(buttons, true);
        for (QAction* button : buttons) button->setChecked(false);
        // On an empty or negative value the groups stay optional and all buttons stay up. An index
        // past the end puts no button down but makes the groups exclusive again.
        if (down < 0) return;
        if (down < buttons.size()) buttons[down]->setChecked(true);
        allow_all_up(buttons, false);
    }
};

class CAssigner_TCustomEdit : public CAssignerOf<QLineEdit> {
    TValue read(QLineEdit* e) const override { return e->text().toStdString(); }
    void write(QLineEdit* e, const TValue& v) const override { e->setText(v.empty() ? QString() : qt(v.as_string())); }
};

class CAssigner_TLabel : public CAssignerOf<QLabel> {
    TValue read(QLabel* l) const override { return l->text().toStdString(); }
    void write(QLabel* l, const TValue& v) const override { l->setText(v.empty() ? QString() : qt(v.as_string())); }
};

const std::vector<std::unique_ptr<CAssigner>>& assigners() {
    // A function-local static, so the list is built once, on first use. The spin edits come before
    // CAssigner_TCustomEdit, which would otherwise take them as line edits.
    static const std::vector<std::unique_ptr<CAssigner>> registered = [] {
        std::vector<std::unique_ptr<CAssigner>> list;
        list.push_back(std::make_unique<CAssigner_TCombobox>());
        list.push_back(std::make_unique<CAssigner_TCheckbox>());
        list.push_back(std::make_unique<CAssigner_TIntSpinEdit>());
        list.push_back(std::make_unique<CAssigner_TAbstractFloatSpinEdit>());
        list.push_back(std::make_unique<CAssigner_TRadioGroup>());
        list.push_back(std::make_unique<CAssigner_TToolbar>());
        list.push_back(std::make_unique<CAssigner_TCustomEdit>());
        list.push_back(std::make_unique<CAssigner_TLabel>());
        return list;
    }();
    return registered;
}

}  // namespace

const CAssigner* find_assigner(QWidget* control) {
    for (const auto& assigner : assigners())
        if (assigner->accepts(control)) return assigner.get();
    return nullptr;
}
