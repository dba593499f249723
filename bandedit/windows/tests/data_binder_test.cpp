// The data binder on real controls: agreed values shown, differing ones empty and tinted,
// controls without values disabled, and what the window may write back afterwards.
#include "bandedit/windows/data_binder.h"

#include <gtest/gtest.h>

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolBar>
#include <vector>

#include "bandedit/windows/control_tint.h"
#include "bandedit/windows/unit_spin_edit.h"
#include "base/dictionary.h"
#include "base/ui/blend_colors.h"

namespace {

// The application palette's base and button colours, which are the two ends of every tint.
QColor window_colour() { return QApplication::palette().color(QPalette::Base); }
QColor face_colour() { return QApplication::palette().color(QPalette::Button); }
// Reads the active base colour, because that is where the binder puts its tint.
QColor colour_of(QWidget* control) { return control->palette().color(QPalette::Active, QPalette::Base); }

class DataBinder : public ::testing::Test {
protected:
    // Row 0 is "---"; the rows after it are the values 1 to 3.
    DataBinder() {
        for (const char* row : {"---", "Oak", "Beech", "Walnut"}) combo->addItem(row);
    }
    // One collection: each control registered, then fed its values one object at a time.
    void collect(const std::vector<std::pair<QWidget*, std::vector<TValue>>>& values) {
        // lock opens a collection, and clear_value registers each control in it. A control must be
        // registered before any value is appended to it.
        binder->lock();
        for (const auto& [control, list] : values) binder->clear_value(control);
        for (const auto& [control, list] : values)
            for (const TValue& v : list) binder->append(control, v);
        // unlock closes the collection and shows the results. It returns true only when a
        // collection was open, as MisuseRaises shows.
        EXPECT_TRUE(binder->unlock());
    }

    QWidget frame;
    QComboBox* combo = new QComboBox(&frame);
    QCheckBox* check = new QCheckBox(&frame);
    QLabel* label = new QLabel(&frame);
    ComPtr<IDataBinder> binder = NewDataBinder();
};

// The three cases are: equal values show their row; a difference leaves the row empty with a 1:3
// tint; no values disable the control with a 1:1 tint.
TEST_F(DataBinder, AgreedValuesShowDifferingOnesAreEmptyAndTintedAndNoneDisables) {
    struct Case {
        std::vector<TValue> values;
        int row;
        bool enabled;
        QColor colour;
    } cases[] = {
        {{2, 2, 2}, 2, true, window_colour()},
        {{2, 3, 2}, -1, true, BlendColors(window_colour(), face_colour(), 1, 3)},
        {{}, -1, false, BlendColors(window_colour(), face_colour(), 1, 1)},
    };
    for (const Case& c : cases) {
        // A stale row is set before each collection so the test proves the collection replaces it.
        combo->setCurrentIndex(1);
        collect({{combo, c.values}});
        SCOPED_TRACE(c.row);
        EXPECT_EQ(combo->currentIndex(), c.row);
        EXPECT_EQ(combo->isEnabled(), c.enabled);
        EXPECT_EQ(colour_of(combo), c.colour);
        TValue read;
        // read succeeds only when the binder has an agreed row to give.
        EXPECT_EQ(binder->read(combo, read), c.row >= 0);
        EXPECT_FALSE(binder->modified(combo));
    }
}

// A differing collection has no value until the user picks one, and that pick lasts only until the
// next collection.
TEST_F(DataBinder, AControlTheUserChangesHoldsItsValueUntilTheNextCollection) {
    collect({{combo, {2, 3}}});
    // Values 2 and 3 disagree, so value() throws instead of returning either one.
    EXPECT_THROW(binder->value(combo), EDataBinderRead);
    combo->setCurrentIndex(3);
    EXPECT_TRUE(binder->changed(combo));
    EXPECT_EQ(binder->value(combo).as_integer(), 3);
    EXPECT_TRUE(binder->modified(combo));
    // The user's pick removes the tint for differing values.
    EXPECT_EQ(colour_of(combo), window_colour());

    binder->lock();
    // While a collection is open, changed() ignores the control.
    EXPECT_FALSE(binder->changed(combo)) << "no validation while a collection is open";
    binder->clear_value(combo);
    binder->append(combo, 1);
    binder->unlock();
    // A new collection clears the modified mark and shows its own agreed value.
    EXPECT_FALSE(binder->modified(combo));
    EXPECT_EQ(binder->value(combo).as_integer(), 1);
}

TEST_F(DataBinder, CheckBoxesLabelsAndLengthEditsShowTheirKindOfValue) {
    TUnitSpinEdit length(&frame);
    // The check box gets one true and one false value; the label gets two equal texts; the length
    // edit gets 0.1 + 0.2 and 0.3, which differ only in the last bits of a double.
    collect({{check, {true, false}}, {label, {"560 mm", "560 mm"}}, {&length, {0.1 + 0.2, 0.3}}});
    EXPECT_EQ(check->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(label->text(), "560 mm");
    EXPECT_EQ(length.value(), 0.1 + 0.2) << "equal within 1E-15";
    TValue read;
    // A partly checked box has no value to read, but the length has one.
    EXPECT_FALSE(binder->read(check, read));
    EXPECT_TRUE(binder->read(&length, read));

    collect({{check, {true, true}}, {&length, {0.001, 0.002}}});
    EXPECT_EQ(check->checkState(), Qt::Checked);
    // 0.001 and 0.002 are farther apart than the tolerance, so the edit is left empty.
    EXPECT_TRUE(length.text().isEmpty());
}

TEST_F(DataBinder, ARadioGroupShowsTheChosenButtonOrNone) {
    QGroupBox group(&frame);
    std::vector<QRadioButton*> buttons;
    for (const char* name : {"a", "b", "c"}) buttons.push_back(new QRadioButton(name, &group));
    // A group's value is the index of its checked radio button, so 2 checks "c".
    collect({{&group, {2, 2}}});
    EXPECT_TRUE(buttons[2]->isChecked());
    collect({{&group, {0, 1}}});
    for (QRadioButton* button : buttons) EXPECT_FALSE(button->isChecked());
    // Unchecking every button of an auto-exclusive group needs exclusivity lifted for a moment;
    // this check confirms it is set back.
    EXPECT_TRUE(buttons[0]->autoExclusive());
}

TEST_F(DataBinder, AToolBarShowsOneButtonDownAndThenKeepsOneDown) {
    QToolBar bar(&frame);
    auto* group = new QActionGroup(&bar);
    for (const char* name : {"a", "b", "c"}) {
        QAction* action = bar.addAction(name);
        action->setCheckable(true);
        group->addAction(action);
    }
    // The value 1 checks the second action of the group.
    collect({{&bar, {1}}});
    const auto actions = bar.actions();
    EXPECT_FALSE(actions[0]->isChecked());
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[2]->isChecked());
    // An Exclusive group cannot normally end up with nothing checked; the policy must be restored
    // after the differing collection clears every action.
    EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);

    collect({{&bar, {0, 2}}});
    for (QAction* action : actions) EXPECT_FALSE(action->isChecked());
}

TEST_F(DataBinder, MisuseRaises) {
    binder->lock();
    // Appending without clear_value throws.
    EXPECT_THROW(binder->append(combo, 1), EDictionary) << "not registered by clear_value";
    binder->clear_value(combo);
    binder->append(combo, "Oak");
    // A text for a combo is only checked at unlock. The throw still closes the collection, so the
    // next unlock returns false and clear_value outside a collection throws.
    EXPECT_THROW(binder->unlock(), EValueKind) << "a combo shows rows, not texts";
    EXPECT_FALSE(binder->unlock()) << "nothing open any more";
    EXPECT_THROW(binder->clear_value(combo), EDictionary);
}

}  // namespace
