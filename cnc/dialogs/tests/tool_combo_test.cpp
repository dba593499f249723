// The tool list of a work frame and the value labels, on the example tool table.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QToolButton>

#include "cnc/dialogs/select_tool.h"
#include "cnc/dialogs/tool_combo.h"
#include "cnc/dialogs/value_labels.h"
#include "dialogs_fixture.h"

namespace dialogs_test {
namespace {

// Binds a TToolCombo to a bare combo and tool button. Its Work callbacks append every stored tool
// to stored, make it the work's tool and count refills, so tests can see exactly what the combo
// did.
class ToolCombo : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Table index 2 is a drill, so the combo lists the drill type; the comment gives the item
        // text expected for it.
        work_tool = tools().GetToolFromIndex(2);  // "102 - 8 - Drill 8 - Dowel holes"
        tool_combo = std::make_unique<TToolCombo>(
            &combo, &chooser,
            TToolCombo::Work{[this] { return work_tool; }, [this](const TTool& t) { stored.push_back(t); work_tool = t; },
                             [this] { ++refills; }});
    }
    void TearDown() override {
        // Any chooser a test installed is removed, and the combo destroyed, before the base
        // fixture tears down.
        install_tool_chooser(nullptr);
        tool_combo.reset();
        DialogTest::TearDown();
    }

    QComboBox combo;
    QToolButton chooser;
    std::unique_ptr<TToolCombo> tool_combo;
    TTool work_tool;
    std::vector<TTool> stored;
    int refills = 0;
};

TEST_F(ToolCombo, ListsTheToolsOfTheWorksTypeWithTheWorksToolSelected) {
    tool_combo->fill();
    ASSERT_EQ(combo.count(), 6);  // the empty choice and the five drills
    EXPECT_EQ(combo.itemText(0), "Undefined");
    // The empty choice carries -1 as its item data, where every other item carries its tool's
    // index.
    EXPECT_EQ(combo.itemData(0).toInt(), -1);
    EXPECT_EQ(combo.itemText(2), "102 - 8 - Drill 8 - Dowel holes");
    EXPECT_EQ(combo.currentIndex(), 2);
    EXPECT_TRUE(stored.empty());  // filling stores nothing

    // Only two items are listed for the cut type, and none has index 2, so fill_tool_combo leaves
    // selected at -1 and the combo has no current item.
    fill_tool_combo(&combo, tools(), ttCut, 2);  // no cut tool has that index
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentIndex(), -1);
}

// Every tool's text shows whole: in the list, and as its tooltip.
TEST_F(ToolCombo, TheListShowsEveryToolsWholeText) {
    // With AdjustToContents the box's size hint follows the widest item, which the loop below
    // measures.
    combo.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    tool_combo->fill();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        widest = std::max(widest, combo.fontMetrics().horizontalAdvance(combo.itemText(i)));
        EXPECT_EQ(combo.itemData(i, Qt::ToolTipRole).toString(), combo.itemText(i));
    }
    EXPECT_GT(combo.sizeHint().width(), widest);
    // The popup view is wider than any text because fill_tool_combo adds padding, the scrollbar
    // width and both frame sides to the widest text.
    EXPECT_GT(combo.view()->minimumWidth(), widest);
    EXPECT_EQ(combo.toolTip(), "102 - 8 - Drill 8 - Dowel holes");
}

TEST_F(ToolCombo, ChoosingAnItemStoresItsToolAndRefills) {
    tool_combo->fill();
    combo.setCurrentIndex(4);
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand to reach
    // store_choice.
    emit combo.activated(4);
    ASSERT_EQ(stored.size(), 1u);
    // Item 4 carries tool index 4 as its data, and store_choice looks that index up in the table.
    EXPECT_EQ(stored[0].tool_indx, 4);
    EXPECT_EQ(stored[0].tool_name, "Drill 15");
    EXPECT_EQ(refills, 1);
}

TEST_F(ToolCombo, TheToolTablePicksAToolThatKeepsTheWorksType) {
    tool_combo->fill();
    TToolType asked = ttUndefined;
    // The installed chooser records the type it is asked for and returns table entry 7, a milling
    // tool.
    install_tool_chooser([&](TToolType type, const std::string& filter, TTool& tool) {
        asked = type;
        EXPECT_EQ(filter, "");
        tool = tools().GetToolFromIndex(7);  // a milling tool
        return true;
    });
    chooser.click();
    EXPECT_EQ(asked, ttDrill);
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored[0].tool_indx, 7);
    // choose overwrites the chosen tool's type with the work's type, so the milling tool is stored
    // as a drill.
    EXPECT_EQ(stored[0].tool_type, ttDrill);

    stored.clear();
    // The user closes the tool table without a choice: the combo's tool again.
    install_tool_chooser([](TToolType, const std::string&, TTool&) { return false; });
    // When the chooser returns false, choose still calls store_choice. That stores the combo's
    // selected item, which is the work's own drill.
    chooser.click();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].tool_indx, work_tool.tool_indx);
}

// A formula result is shown rounded: 1/8 = 0.125 shows as "0.13". An unparsable formula shows
// "NAN" in red. An empty formula with true shows an empty text. show_number_value puts the normal
// colour back.
TEST_F(DialogTest, ValueLabelsShowTheNumberAndRedWhenThereIsNone) {
    QLabel label;
    const QColor normal = label.palette().color(QPalette::WindowText);
    show_formula_value("1/8", &label, false);
    EXPECT_EQ(label.text(), "0.13");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), normal);
    show_formula_value("1+", &label, false);
    EXPECT_EQ(label.text(), "NAN");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(Qt::red));
    show_formula_value("", &label, true);
    EXPECT_EQ(label.text(), "");
    show_number_value(2.5, &label);
    EXPECT_EQ(label.text(), "2.5");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), normal);
}

}  // namespace
}  // namespace dialogs_test
