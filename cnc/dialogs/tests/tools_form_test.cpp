// The tool table dialog on the example tool table ("Tools.txt" of the example settings, in a
// host folder of the test's own), opened the way the element dialogs and the main window do.
#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <fstream>
#include <sstream>

#include "cnc/config/tools.h"
#include "cnc/dialogs/select_tool.h"
#include "cnc/dialogs/tools_form.h"
#include "element_dialog_fixture.h"

namespace dialogs_test {
namespace {

class ToolsForm : public ElementDialogTest {
protected:
    // select_tool with the user's actions; the tool it gives, when confirmed.
    std::optional<TTool> choose(TToolType type, std::function<void(QWidget*, QTableWidget*)> act) {
        when_shown([act](QWidget* w) { act(w, child<QTableWidget>(w, "string_grid")); });
        TTool tool;
        if (!select_tool(type, "", tool)) return std::nullopt;
        return tool;
    }
    static std::vector<std::string> column(QTableWidget* grid, int c) {
        std::vector<std::string> texts;
        for (int row = 0; row < grid->rowCount(); ++row) texts.push_back(grid->item(row, c)->text().toStdString());
        return texts;
    }
    static int row_of(QTableWidget* grid, const QString& idt) {
        for (int row = 0; row < grid->rowCount(); ++row)
            if (grid->item(row, 0)->text() == idt) return row;
        return -1;
    }
    // Types into a cell as a user does: the cell's editor, then Enter.
    static void edit_cell(QTableWidget* grid, int row, int c, const QString& text) {
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(row, c);
        grid->editItem(grid->item(row, c));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(qobject_cast<QLineEdit*>(editor));
        static_cast<QLineEdit*>(editor)->selectAll();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();  // the view takes the text in its next round
    }
    static std::string file_text() {
        std::ifstream in(CTools::path());
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(ToolsForm, AFilteredTableAddsToolsOfItsTypeAndIsNotLeftWithAnIncompleteOne) {
    const auto chosen = choose(ttCut, [this](QWidget* w, QTableWidget* grid) {
        EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"", "201"}));
        click(w, "BuAdd");
        ASSERT_EQ(grid->rowCount(), 3);
        const int row = grid->currentRow();
        EXPECT_EQ(grid->item(row, 1)->text(), "Cut");
        EXPECT_EQ(grid->item(row, 2)->text(), "0");
        // The type is fixed in a filtered table.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 1)).center());
        EXPECT_FALSE(child<QComboBox>(w, "CoBoTT")->isVisible());

        click(w, "button_cancel");
        EXPECT_TRUE(w->isVisible());
        edit_cell(grid, row, 0, "202");
        edit_cell(grid, row, 2, "3,2x");  // the dimension takes digits and separators only
        click(w, "button_cancel");
        EXPECT_TRUE(w->isVisible());
        edit_cell(grid, row, 3, "Saw 3");
        click(w, "button_cancel");
    });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(ui->messages(), (std::vector<std::string>{"Error!!! IDT is empty!!!.",
                                                        "Error!!! Tool with IDT #202 \"Name\" is empty!!!."}));
    // Cancel does not undo the table's edits, and they are saved.
    const TTool added = tools().GetTool("202");
    EXPECT_EQ(added.tool_type, ttCut);
    EXPECT_EQ(added.tool_dimension, "3,2");
    EXPECT_NE(file_text().find("202\tCut\t3,2\tSaw 3"), std::string::npos);
}

// The selected row is the current tool, however it was selected and wherever the mouse is.
TEST_F(ToolsForm, TheKeyboardsRowIsTheToolThatIsDeletedAndPicked) {
    const auto chosen = choose(ttUndefined, [](QWidget* w, QTableWidget* grid) {
        QTest::mouseMove(grid->viewport(), grid->visualItemRect(grid->item(1, 3)).center());
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Down);
        ASSERT_EQ(grid->item(grid->currentRow(), 0)->text(), "104");
        click(w, "BuDel");
        click(w, "BuDel");  // nothing is selected any more: nothing more goes
        EXPECT_EQ(grid->rowCount(), 9);
        grid->setFocus(Qt::OtherFocusReason);
        grid->setCurrentCell(1, 0);
        QTest::keyClick(grid, Qt::Key_Down);
        click(w, "button_ok");
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->tool_idt, "102");
    EXPECT_EQ(tools().GetTool("104").tool_indx, -1);
    EXPECT_EQ(tools().GetTool("101").tool_indx, 1);
    EXPECT_EQ(tools().ArrLoaded().size(), 8u);
}

TEST_F(ToolsForm, DeletingAToolThatWorksUseAsksFirst) {
    current_program = editor->cnc();
    const auto select_102_and_delete = [this](QWidget* w, QTableWidget* grid) {
        grid->setCurrentCell(row_of(grid, "102"), 0);
        click(w, "BuDel");
        click(w, "button_cancel");
    };
    ui->push("no");
    choose(ttDrill, select_102_and_delete);
    EXPECT_EQ(tools().GetTool("102").tool_indx, 2);
    ui->push("yes");
    choose(ttDrill, select_102_and_delete);
    EXPECT_EQ(tools().GetTool("102").tool_indx, -1);
    // The four dowel and plinth drillings; their series copies are not counted.
    ASSERT_EQ(ui->records().size(), 2u);
    EXPECT_EQ(ui->records()[0].text, "The tool \"102\" is used by 4 work(s) of the program. Delete it?");
}

TEST_F(ToolsForm, TheFileIsWrittenOnlyWhenTheTableChanged) {
    tools();
    // Written behind the table's back: a save would drop it.
    { std::ofstream(CTools::path(), std::ios::app) << "99\t999\tDrill\t1\tOutside\t\t\t\t\n"; }
    choose(ttDrill, [](QWidget* w, QTableWidget* grid) {
        grid->setCurrentCell(2, 0);
        click(w, "button_ok");
    });
    choose(ttUndefined, [](QWidget* w, QTableWidget*) { click(w, "button_cancel"); });
    EXPECT_NE(file_text().find("Outside"), std::string::npos);

    choose(ttUndefined, [this](QWidget* w, QTableWidget* grid) {
        edit_cell(grid, row_of(grid, "101"), 3, "Drill 5 HSS");
        click(w, "button_cancel");
    });
    EXPECT_EQ(file_text().find("Outside"), std::string::npos);
    EXPECT_NE(file_text().find("Drill 5 HSS"), std::string::npos);
}

TEST_F(ToolsForm, SortingSearchingAndTheTypeListKeepEachRowOnItsTool) {
    const auto chosen = choose(ttUndefined, [this](QWidget* w, QTableWidget* grid) {
        grid->horizontalHeader()->sectionClicked(TToolsForm::col_name);
        EXPECT_EQ(column(grid, 3)[1], "Drill 10");
        edit_cell(grid, 1, 4, "Sorted");
        EXPECT_EQ(tools().GetTool("103").tool_comment, "Sorted");

        // The type of a tool is chosen from its list, in the unfiltered table only.
        const int saw = row_of(grid, "201");
        const QRect cell = grid->visualItemRect(grid->item(saw, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        auto* types = child<QComboBox>(w, "CoBoTT");
        ASSERT_TRUE(types->isVisible());
        types->setCurrentIndex(2);
        emit types->activated(2);
        EXPECT_FALSE(types->isVisible());
        EXPECT_EQ(grid->item(saw, 1)->text(), "Milling");
        EXPECT_EQ(tools().GetTool("201").tool_type, ttMilling);

        child<QLineEdit>(w, "EdSearch")->setText("mill 1");
        EXPECT_EQ(column(grid, 0), (std::vector<std::string>{"", "302", "303"}));
        click(w, "BuClear");
        EXPECT_EQ(grid->rowCount(), 10);
        EXPECT_EQ(column(grid, 0)[1], "101");  // sorted by identifier again
        const QPoint at = grid->visualItemRect(grid->item(row_of(grid, "303"), 3)).center();
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);  // QTest sends only the second click
    });
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->tool_idt, "303");
}

}  // namespace
}  // namespace dialogs_test
