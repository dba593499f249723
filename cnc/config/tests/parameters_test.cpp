/*
 * Tests the parameter table and how its rows become CalculCNC variables. Every table starts with
 * 25 built-in rows derived from the plate size (600 x 400 x 18 from the fixture), and file rows
 * follow from index 25 on. The tests cover loading with skipped lines, a byte-exact save, edits
 * that last only until the next load, moves and deletes, refused ids and texts, rows that fail
 * alone, reruns for a known plate, reloads, and agreement with one interpreted script.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "cnc/config/parameters.h"
#include "cnc/model/program.h"
#include "host_folder_fixture.h"

namespace {

class ParameterTable : public SettingsLoadedTest {
protected:
    std::filesystem::path parameters_path() const { return cnc_folder() / "Parameters" / "Parameters.txt"; }
    // The table is reloaded from the freshly written file.
    CParameters& loaded(const std::string& bytes) {
        write(parameters_path(), bytes);
        global_parameters().load();
        return global_parameters();
    }
    static double variable(const std::string& name) { return CalculCNC().CalcToFloat(name); }
    // Returns nullptr when no row has that id; the comparison is exact.
    static ComPtr<IParameter> row(CParameters& table, const std::string& id) {
        for (const ComPtr<IParameter>& p : table.parameters())
            if (p->get_id() == id) return p;
        return nullptr;
    }
};

// From the fixture's plate: LPX is "600", Middle_X is 600/2 = 300, H is 400. C is 25, which is A +
// B = 10 + 15. Nothing is selected, so current_index is -1.
TEST_F(ParameterTable, BuiltInRowsWithoutAFile) {
    CParameters& table = global_parameters();
    EXPECT_EQ(table.count(), 25);
    EXPECT_EQ(table.current_index(), -1);
    EXPECT_FALSE(table.modified());
    EXPECT_TRUE(table.errors().empty());
    EXPECT_EQ(row(table, "LPX")->get_formula(), "600");
    EXPECT_DOUBLE_EQ(row(table, "C")->get_value(), 25);
    EXPECT_DOUBLE_EQ(variable("Middle_X"), 300);
    EXPECT_DOUBLE_EQ(variable("H"), 400);
    EXPECT_DOUBLE_EQ(variable("_MIR_ANGLE_X_"), 180);
    EXPECT_TRUE(row(table, "LPY")->get_is_const());
    EXPECT_FALSE(row(table, "A")->get_is_const());
}

// A rotated plate swaps X and Y: 800 x 500 becomes 500 x 800, so Middle_Y becomes 400. Following
// the plate does not mark the table modified.
TEST_F(ParameterTable, FollowsThePlateRotatedOrNot) {
    ComPtr<IProgramCNC> program = new_program("part", "", "program");
    ComPtr<IPlateCNC> plate = program->get_plate();
    plate->set_dimensions(float3(800, 500, 19));
    update_plate_size(plate);
    EXPECT_EQ(plate_size, float3(800, 500, 19));
    EXPECT_DOUBLE_EQ(variable("L"), 800);
    EXPECT_DOUBLE_EQ(variable("Middle_Y"), 250);
    plate->set_rotateInCnc(true);
    update_plate_size(plate);
    EXPECT_EQ(plate_size, float3(500, 800, 19));
    EXPECT_DOUBLE_EQ(variable("LPX"), 500);
    EXPECT_DOUBLE_EQ(variable("Middle_Y"), 400);
    EXPECT_DOUBLE_EQ(variable("D"), 19);
    EXPECT_FALSE(global_parameters().modified());
}

// Only K and M are kept, so the count is 25 + 2 = 27. The built-in LPX keeps 600. "True" reads as
// locked and "no" as not locked. K = A*2 = 10*2 = 20.
TEST_F(ParameterTable, LoadSkipsAndReportsLinesItCannotTake) {
    CParameters& table = loaded(
        "LPX\t5\tx\t0\r\n"
        "lpx\t5\tx\t0\r\n"
        "K3\t1\tthree fields\r\n"
        "K5\t1\td\t0\textra\r\n"
        "\r\n"
        "K\tA*2\ttwice A\tTrue\r\n"
        "M\t3\t\tno\r\n");
    EXPECT_EQ(table.count(), 27);
    EXPECT_EQ(table.load_messages().size(), 5u);
    EXPECT_DOUBLE_EQ(variable("LPX"), 600);
    EXPECT_TRUE(row(table, "K")->get_is_const());
    EXPECT_FALSE(row(table, "M")->get_is_const());
    EXPECT_DOUBLE_EQ(variable("K"), 20);
}

// Edge = Middle_X - Shelf_gap = 300 - 32 = 268. The file is removed before the save so the
// comparison sees only what the save wrote.
TEST_F(ParameterTable, SavesUserRowsByteForByte) {
    const std::string file =
        "\xEF\xBB\xBF"
        "Shelf_gap\t32\tSystem 32 raster\t-1\r\n"
        "Edge\tMiddle_X-Shelf_gap\tFrom the middle, \xC5\xBC\xC3\xB3\xC5\x82w\t0\r\n";
    CParameters& table = loaded(file);
    EXPECT_DOUBLE_EQ(variable("Edge"), 268);
    std::filesystem::remove(parameters_path());
    table.save();
    EXPECT_EQ(read(parameters_path()), file);

    // The new row lands at index 27 after the user rows at 25 and 26, and an unlocked row is saved
    // with 0.
    table.add("K", "A*2", "", false);
    EXPECT_EQ(table.current_index(), 27);
    EXPECT_TRUE(table.modified());
    table.save();
    EXPECT_FALSE(table.modified());
    EXPECT_EQ(read(parameters_path()), file + "K\tA*2\t\t0\r\n");
}

// C = A + B: with A at 11 it is 11 + 15 = 26; with B at 1.5 it is 11 + 1.5 = 12.5. load() rereads
// and restores 25.
TEST_F(ParameterTable, EditsLastForTheRunOnly) {
    CParameters& table = global_parameters();
    row(table, "A")->set_formula("11");
    EXPECT_DOUBLE_EQ(variable("C"), 26);
    EXPECT_TRUE(table.modified());
    row(table, "B")->set_formula("1,5");  // a decimal comma reads as a point
    EXPECT_DOUBLE_EQ(variable("C"), 12.5);
    table.load();
    EXPECT_DOUBLE_EQ(variable("C"), 25);
}

TEST_F(ParameterTable, DeletesAndMovesEditableRowsOnly) {
    CParameters& table = global_parameters();
    // Row 0 cannot be deleted, and A cannot be moved to index 2.
    EXPECT_FALSE(table.delete_(0));
    EXPECT_FALSE(table.move(19, 2));
    table.add("P", "1", "", false);
    table.add("Q", "2", "", false);  // current: 26
    // Deleting the current row, Q at 26, makes P at 25 current.
    EXPECT_TRUE(table.delete_current());
    EXPECT_EQ(table.current_index(), 25);
    EXPECT_EQ(table.current()->get_id(), "P");

    table.set_current_index(19);  // A
    EXPECT_TRUE(table.move(19, 25));
    EXPECT_EQ(table.parameter(25)->get_id(), "A");
    EXPECT_EQ(table.current_index(), 25);
    table.set_current_index(20);
    EXPECT_TRUE(table.move(25, 19));
    // A moves from 25 back to 19, rows 19 to 24 shift down one place, and the current row 20
    // becomes 21.
    EXPECT_EQ(table.current_index(), 21) << "rows between move one place";

    table.save();
    EXPECT_TRUE(table.move(25, 25));
    EXPECT_TRUE(table.modified()) << "moving a row to its own place still updates";
    EXPECT_FALSE(table.delete_(99));
}

// duplicated_id ignores case, so adding "K" makes "k" a duplicate.
TEST_F(ParameterTable, RefusesIdsAndTextsTheFileCannotHold) {
    CParameters& table = global_parameters();
    table.add("k", "1", "", false);
    ComPtr<IParameter> k = table.current();
    EXPECT_FALSE(table.duplicated_id(k));
    table.add("K", "2", "", false);
    EXPECT_TRUE(table.duplicated_id(k));

    // The file never holds a built-in id, and a TAB or a line break would split its line.
    for (const char* bad : {"lpz", "Middle_x", "a\tb", "a\nb", "a\r"})
        EXPECT_THROW(k->set_id(bad), EParameterError) << bad;
    EXPECT_THROW(k->set_formula("1\t2"), EParameterError);
    EXPECT_THROW(k->set_description("line\r\nbreak"), EParameterError);
    // Adding "X" is refused in the same way.
    EXPECT_THROW(table.add("X", "1", "", false), EParameterError);
    // A refused set leaves the old id and formula in place.
    EXPECT_EQ(k->get_id(), "k");
    EXPECT_EQ(k->get_formula(), "1");

    // Any other name is stored and saved as it is; one that is no parameter name has no value.
    for (const char* name : {"_k2", "2x", "a b", "x-y", "ł"}) {
        k->set_id(name);
        EXPECT_EQ(k->get_id(), name);
    }
    // "ł" is no parameter name, so the row has no value.
    EXPECT_TRUE(k->get_is_nan());
    table.save();
    table.load();
    // k sits just before K, so after the save and reload it is the second-to-last row.
    EXPECT_EQ(table.parameter(table.count() - 2)->get_id(), "ł");
}

// Each failing row gets no value and does not stop the rows after it. Sneaky's assignments to LPX
// and LPY do not stick, so these stay 600 and 400 and Middle_Z stays 18/2 = 9. errors() lists the
// rows in table order, and a row fails when it uses a row without a value.
TEST_F(ParameterTable, ABadRowFailsAloneAndLeavesNoTrace) {
    CParameters& table = loaded(
        "P1\t4\t\t0\r\n"
        "Bad\t(1+\t\t0\r\n"
        "Sneaky\t5;LPX:=1;LPY:=(\t\t0\r\n"
        "Odd name\t3\t\t0\r\n"
        "P2\tP1*2\t\t0\r\n"
        "Uses_bad\tBad+1\t\t0\r\n");
    EXPECT_DOUBLE_EQ(variable("P2"), 8);
    EXPECT_DOUBLE_EQ(variable("LPX"), 600);
    EXPECT_DOUBLE_EQ(variable("LPY"), 400);
    EXPECT_DOUBLE_EQ(variable("Middle_Z"), 9);
    EXPECT_TRUE(std::isnan(variable("Sneaky")));
    std::vector<std::string> failed;
    for (const ParameterError& e : table.errors()) failed.push_back(e.id);
    EXPECT_EQ(failed, (std::vector<std::string>{"Bad", "Sneaky", "Odd name", "Uses_bad"}));
    EXPECT_TRUE(row(table, "Bad")->get_is_nan());
}

// A table read again for a plate it has seen gives what running it gave: the plate rows,
// the variables formulas assigned since gone, the failed rows told again.
TEST_F(ParameterTable, AgainForAPlateItHasSeen) {
    // For the same plate the Variables text matches the first run even after _TOOL_DIMENSION_ was
    // assigned. Half is LPX/2: 800/2 = 400 and 1000/2 = 500.
    CParameters& table = loaded("Half\tLPX/2\t\t0\r\nBad\t(1+\t\t0\r\n");
    ComPtr<IProgramCNC> program = new_program("part", "", "program");
    ComPtr<IPlateCNC> plate = program->get_plate();
    auto read_for = [&](float3 size) {
        plate->set_dimensions(size);
        update_plate_size(plate);
    };
    read_for(float3(800, 500, 19));
    const std::string first = CalculCNC().Variables();
    EXPECT_EQ(table.errors().size(), 1u);
    read_for(float3(1000, 500, 19));
    EXPECT_DOUBLE_EQ(variable("Half"), 500);
    CalculCNC().CalcToFloat("_TOOL_DIMENSION_:=8");
    read_for(float3(800, 500, 19));
    EXPECT_EQ(CalculCNC().Variables(), first);
    EXPECT_DOUBLE_EQ(variable("Half"), 400);
    ASSERT_EQ(table.errors().size(), 1u);
    EXPECT_EQ(table.errors()[0].id, "Bad");

    // After the formula changes to LPX/4, the 800 plate gives 200, not the 400 from earlier runs.
    row(table, "Half")->set_formula("LPX/4");  // another table: run anew
    EXPECT_DOUBLE_EQ(variable("Half"), 200);
    read_for(float3(800, 500, 19));
    EXPECT_DOUBLE_EQ(variable("Half"), 200);
}

// Start-up makes the table once; a later reload (a click) must still see an edited file.
TEST_F(ParameterTable, ReloadReadsTheFileWhetherOrNotTheTableExists) {
    // After release, reload builds the table from the file; the second reload returns the same
    // object and reads Gap 5.
    write(parameters_path(), "Gap\t3\t\t0\r\n");
    release_global_parameters();
    EXPECT_DOUBLE_EQ(row(reload_global_parameters(), "Gap")->get_value(), 3);
    EXPECT_DOUBLE_EQ(variable("Gap"), 3);
    write(parameters_path(), "Gap\t5\t\t0\r\n");
    CParameters& table = reload_global_parameters();
    EXPECT_EQ(&table, &global_parameters());
    EXPECT_DOUBLE_EQ(row(table, "Gap")->get_value(), 5);
    EXPECT_DOUBLE_EQ(variable("Gap"), 5);
}

// Commas in formulas become points. A row without an id or without a formula is left out of the
// script, which ends with END.; the interpreter's variables must equal CalculCNC's.
TEST_F(ParameterTable, ValidTablesGiveTheValuesOfOneScript) {
    CParameters& table = loaded(
        "Rail\tLPX-2*16\t\t0\r\n"
        "Holes\ttrunc(Rail/32)\t\t0\r\n"
        "Start\t(Rail-(Holes-1)*32)/2\t\t0\r\n"
        "Label\t\"gap\"\t\t0\r\n"
        "Top\tabs(LPY-Rail)\t\t0\r\n");
    ASSERT_TRUE(table.errors().empty());

    // The whole table as one script, each row an assignment.
    TCalcul calculator;
    TInterpreter interpreter;
    interpreter.SetCalcul(&calculator);
    std::string script;
    for (const ComPtr<IParameter>& p : table.parameters()) {
        std::string formula = p->get_formula();
        std::replace(formula.begin(), formula.end(), ',', '.');
        if (!p->get_id().empty() && !formula.empty()) script += p->get_id() + ":=" + formula + ";\n\r";
    }
    interpreter.SetProg(script + "END.\n\r");
    interpreter.Execute();
    ASSERT_FALSE(interpreter.Error()) << interpreter.ErrorText();
    EXPECT_EQ(CalculCNC().Variables(), calculator.Variables());
}

}  // namespace
