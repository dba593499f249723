// The parameter table dialog, driven as a person drives it, against the example table.
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>

#include "cnc/dialogs/parameters_form.h"
#include "cnc/dialogs/parameters_grid.h"
#include "dialogs_fixture.h"
#include "platform/runtime/text_encoding.h"

namespace dialogs_test {
namespace {

using ::testing::HasSubstr;
using Column = TParametersForm::Column;

// Presses the keys of the text on whatever has the focus, as typing does.
void type(const QString& text) {
    for (const QChar c : text) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

// A write past this many bytes fails, as on a full disk.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &_old);
        _old_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = _old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &_old);
        std::signal(SIGXFSZ, _old_handler);
    }

private:
    rlimit _old{};
    void (*_old_handler)(int);
};

class ParametersDialog : public DialogTest {
protected:
    std::filesystem::path file() const { return home / "Plugins/CNC/Parameters.txt"; }
    std::string file_bytes() const { return rt::read_file_bytes(file()); }
    CParameters& table() { return global_parameters(); }

    // Runs the dialog; `drive` gets its grid once it is up.
    bool run(const std::function<void(TParametersForm*)>& drive) {
        when_shown([drive](QWidget* window) { drive(static_cast<TParametersForm*>(window)); });
        return edit_parameters();
    }

    // Opens the cell's editor with F2, replaces its text by typing and stores it with Enter.
    static void edit_cell(TParametersForm* form, int row, Column column, const QString& text) {
        form->grid->setCurrentCell(row, column);
        form->grid->setFocus();
        press(Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        type(text);
        press(Qt::Key_Return);
        QApplication::processEvents();
    }

    static std::string cell(TParametersForm* form, int row, Column column) {
        return form->grid->item(row, column)->text().toStdString();
    }

    // Drags the row by its header cell onto the place of another row.
    static void drag_row(TParametersGrid* grid, int from, int to) {
        QHeaderView* header = grid->verticalHeader();
        grid->scrollToItem(grid->item(std::min(from, to), 0));
        const auto centre = [header](int row) {
            return QPoint(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
        };
        QTest::mousePress(header->viewport(), Qt::LeftButton, {}, centre(from));
        const QPoint target = centre(to) + QPoint(0, to < from ? -2 : 2);
        for (int step = 1; step <= 4; ++step)
            QTest::mouseMove(header->viewport(), centre(from) + (target - centre(from)) * step / 4);
        QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, target);
    }

    static void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

TEST_F(ParametersDialog, AUserParameterIsAddedReorderedEditedAndSaved) {
    const int user_rows = table().count();  // 25 built-in, 8 from the file
    ASSERT_EQ(user_rows, 33);
    const bool confirmed = run([&](TParametersForm* form) {
        TParametersGrid* grid = form->grid;
        // The first editable row sits below a built-in one: it can go down, not up.
        grid->setCurrentCell(19, Column::col_name);
        EXPECT_EQ(cell(form, 19, Column::col_name), "A");
        EXPECT_TRUE(form->button_delete->isEnabled());
        EXPECT_FALSE(form->button_up->isEnabled());
        EXPECT_TRUE(form->button_down->isEnabled());
        grid->setCurrentCell(0, Column::col_name);
        EXPECT_FALSE(form->button_delete->isEnabled());
        EXPECT_FALSE(grid->item(0, Column::col_formula)->flags() & Qt::ItemIsEditable);

        click(form->button_add);
        ASSERT_EQ(grid->rowCount(), 34);
        EXPECT_EQ(grid->currentRow(), 33);
        // "-" and blanks never reach a name.
        edit_cell(form, 33, Column::col_name, "Shelf -gap");
        EXPECT_EQ(cell(form, 33, Column::col_name), "Shelfgap");
        // The value follows the formula while it is typed.
        grid->setCurrentCell(33, Column::col_formula);
        press(Qt::Key_F2);
        type("Raster*2");
        EXPECT_EQ(cell(form, 33, Column::col_value), "64");
        type("+");
        EXPECT_EQ(cell(form, 33, Column::col_value), "NAN");
        EXPECT_EQ(grid->item(33, Column::col_value)->foreground().color(), QColor(255, 0, 0));
        type("1");
        press(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(cell(form, 33, Column::col_value), "65");
        edit_cell(form, 33, Column::col_description, "Gap between shelves");
        EXPECT_EQ(QApplication::focusWidget(), grid);  // Enter stays in the grid

        // Escape puts back what the cell held when its editor opened.
        grid->setCurrentCell(33, Column::col_formula);
        press(Qt::Key_F2);
        press(Qt::Key_End);
        type("0");
        EXPECT_EQ(cell(form, 33, Column::col_value), "74");
        press(Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(cell(form, 33, Column::col_formula), "Raster*2+1");
        EXPECT_EQ(cell(form, 33, Column::col_value), "65");

        // Two rows up with the button, then dragged by its row header above "Row_back".
        click(form->button_up);
        click(form->button_up);
        EXPECT_EQ(cell(form, 31, Column::col_name), "Shelfgap");
        EXPECT_EQ(grid->currentRow(), 31);
        drag_row(grid, 31, 27);
        EXPECT_EQ(cell(form, 27, Column::col_name), "Shelfgap");
        EXPECT_EQ(cell(form, 28, Column::col_name), "Row_back");
        // A drop onto a built-in row moves nothing.
        drag_row(grid, 27, 3);
        EXPECT_EQ(cell(form, 27, Column::col_name), "Shelfgap");
        EXPECT_EQ(cell(form, 3, Column::col_name), "DX");

        // Ctrl+Enter in an open editor stores its text before OK.
        grid->setCurrentCell(27, Column::col_description);
        grid->setFocus();
        press(Qt::Key_F2);
        press(Qt::Key_End);
        type(" 2");
        press_at(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(confirmed);
    const std::string saved = file_bytes();
    EXPECT_THAT(saved, HasSubstr("Row_front\t37\tHole row from the front edge\t0\r\n"
                                 "Shelfgap\tRaster*2+1\tGap between shelves 2\t0\r\n"
                                 "Row_back\tLPY-37\t"));
    EXPECT_TRUE(rt::has_utf8_bom(saved));
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".saving"));
    table().load();
    EXPECT_EQ(table().count(), 34);
    EXPECT_DOUBLE_EQ(table().parameter(27)->get_value(), 65);
}

// Names take what the file gives back: one that is no parameter name is kept (without a value),
// a built-in one is refused naming the row, and OK refuses only a row with content but no name.
TEST_F(ParametersDialog, OnlyNamesTheFileCannotGiveBackAreRefused) {
    rt::write_file_bytes(file(), file_bytes() + "A-B\t3\tfrom another editor\t0\r\n");
    const bool confirmed = run([&](TParametersForm* form) {
        click(form->button_add);
        edit_cell(form, 34, Column::col_name, "lpx");
        QApplication::processEvents();
        EXPECT_EQ(cell(form, 34, Column::col_name), "");
        edit_cell(form, 34, Column::col_name, "1A");
        EXPECT_EQ(cell(form, 34, Column::col_name), "1A");
        edit_cell(form, 34, Column::col_formula, "2");
        EXPECT_EQ(cell(form, 34, Column::col_value), "NAN");

        click(form->button_add);
        edit_cell(form, 35, Column::col_formula, "4");
        click(child<QPushButton>(form, "button_ok"));
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(form->grid->currentRow(), 35);
        EXPECT_EQ(form->grid->currentColumn(), Column::col_name);
        click(form->button_delete);
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    EXPECT_THAT(ui->messages(), ::testing::ElementsAre("Row 35: \"lpx\" is the name of a built-in parameter.",
                                                       "Row 36: the parameter has no name."));
    EXPECT_THAT(file_bytes(), HasSubstr("\r\nA-B\t3\tfrom another editor\t0\r\n1A\t2\t\t0\r\n"));
    table().load();
    EXPECT_EQ(table().count(), 35);
    EXPECT_EQ(table().parameter(34)->get_id(), "1A");
}

// Two rows of one name and a formula without a value are marked, and OK keeps them: the user
// sees them and the file holds them as they are.
TEST_F(ParametersDialog, MarkedRowsDoNotKeepOkFromSavingThem) {
    const bool confirmed = run([&](TParametersForm* form) {
        edit_cell(form, 29, Column::col_name, "row_front");
        for (const int row : {26, 29})
            EXPECT_EQ(form->grid->item(row, Column::col_name)->foreground().color(), QColor(255, 128, 64));
        edit_cell(form, 30, Column::col_formula, "Nothing*2");
        EXPECT_EQ(cell(form, 30, Column::col_value), "NAN");
        EXPECT_EQ(form->grid->item(30, Column::col_value)->foreground().color(), QColor(255, 0, 0));
        EXPECT_TRUE(form->grid->item(30, Column::col_value)->font().bold());
        // A formula that also sets the plate's length has no value and sets it nowhere.
        edit_cell(form, 31, Column::col_formula, "1;L:=5");
        EXPECT_EQ(cell(form, 31, Column::col_value), "NAN");
        EXPECT_EQ(CalculCNC().CalcToFloat("L"), CalculCNC().CalcToFloat("LPX"));
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    EXPECT_TRUE(ui->messages().empty());
    table().load();
    EXPECT_EQ(table().parameter(29)->get_id(), "row_front");
    EXPECT_EQ(table().parameter(30)->get_formula(), "Nothing*2");
    EXPECT_EQ(table().parameter(31)->get_formula(), "1;L:=5");
    EXPECT_EQ(CalculCNC().CalcToFloat("L"), CalculCNC().CalcToFloat("LPX"));
}

// A row added and left empty is saved as one and reads back as one.
TEST_F(ParametersDialog, AddThenOkSavesTheEmptyRowAndCancelDropsEveryChange) {
    const std::string before = file_bytes();
    EXPECT_TRUE(run([&](TParametersForm* form) {
        click(form->button_add);
        click(child<QPushButton>(form, "button_ok"));
    }));
    const std::string saved = file_bytes();
    EXPECT_EQ(saved, before + "\t\t\t0\r\n");
    EXPECT_EQ(table().count(), 34);

    const bool confirmed = run([&](TParametersForm* form) {
        EXPECT_EQ(form->grid->rowCount(), 34);
        EXPECT_TRUE(form->grid->item(33, Column::col_name)->flags() & Qt::ItemIsEditable);
        // Changes are live in the calculator at once.
        edit_cell(form, 19, Column::col_formula, "11");
        EXPECT_EQ(cell(form, 21, Column::col_value), "26");
        EXPECT_DOUBLE_EQ(CalculCNC().CalcToFloat("C"), 26);
        edit_cell(form, 29, Column::col_name, "Hinge_depth2");
        click(form->button_add);
        press_at(form->grid, Qt::Key_Escape);
    });
    EXPECT_FALSE(confirmed);
    EXPECT_TRUE(ui->messages().empty());
    EXPECT_EQ(file_bytes(), saved);
    EXPECT_EQ(table().count(), 34);
    EXPECT_EQ(table().parameter(19)->get_formula(), "10");
    EXPECT_EQ(table().parameter(29)->get_id(), "Hinge_depth");
    EXPECT_DOUBLE_EQ(CalculCNC().CalcToFloat("C"), 25);
}

TEST_F(ParametersDialog, LinesTheTableCannotTakeAreToldWhenItOpens) {
    rt::write_file_bytes(file(), file_bytes() + "Three\tfields\tonly\r\n");
    EXPECT_FALSE(run([](TParametersForm* form) { press_at(form->grid, Qt::Key_Escape); }));
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_EQ(ui->messages()[0], "Parameters.txt, line 9: it holds 3 fields where 4 are needed; the line was skipped.\n"
                                 "Saving the table leaves these lines out.");
}

TEST_F(ParametersDialog, ASaveThatFailsLeavesTheFileWholeAndTheDialogOpen) {
    const std::string before = file_bytes();
    const bool confirmed = run([&](TParametersForm* form) {
        click(form->button_add);
        edit_cell(form, 33, Column::col_name, "K");
        edit_cell(form, 33, Column::col_formula, "A*2");
        {
            const ScopedFileSizeLimit disk_full(before.size() / 2);
            click(child<QPushButton>(form, "button_ok"));
        }
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(file_bytes(), before);
        EXPECT_FALSE(std::filesystem::exists(file().string() + ".saving"));
        click(child<QPushButton>(form, "button_ok"));
    });
    EXPECT_TRUE(confirmed);
    ASSERT_EQ(ui->messages().size(), 1u);
    EXPECT_THAT(ui->messages()[0], HasSubstr("The parameters were not saved: "));
    EXPECT_THAT(ui->messages()[0], HasSubstr("File too large"));
    EXPECT_EQ(file_bytes(), before + "K\tA*2\t\t0\r\n");
}

}  // namespace
}  // namespace dialogs_test
