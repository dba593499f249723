/*
 * Exercises the tool table through the shared tools() instance of the SettingsLoadedTest fixture.
 * Each test writes a Tools.txt into the fixture's CNC folder and reloads it. The tests then check
 * parsing and load reports, the exact bytes that save writes, the filtered and sorted picker view,
 * lookups and edits, and the move of the outline tool setting from identifier to index.
 */
#include <gtest/gtest.h>

#include "cnc/config/program_folders.h"
#include "cnc/config/tools.h"
#include "host_folder_fixture.h"

namespace {

class ToolTable : public SettingsLoadedTest {
protected:
    std::filesystem::path tools_path() const { return cnc_folder() / "Tools" / "Tools.txt"; }
    // Reloading the shared table after writing means each test works from exactly these bytes,
    // since load clears what an earlier test left in memory.
    CTools& loaded(const std::string& bytes) {
        write(tools_path(), bytes);
        tools().load();
        return tools();
    }
    static std::vector<std::string> idts(const std::vector<TTool>& rows) {
        std::vector<std::string> result;
        for (const TTool& t : rows) result.push_back(t.tool_idt);
        return result;
    }
};

// Five rows with identifiers 12, 3, 7, 20 and x. The type names differ in letter case, the last
// identifier is no number, and two rows share dimension 8; the filter and sort tests rely on all
// of this.
constexpr const char* mixed_tools =
    "1\t12\tDrill\t8\tDrill 8\tblind\r\n"
    "2\t3\tcut\t4\tSaw\tgroove\r\n"
    "3\t7\tDRILL\t10\tDrill 10\t\r\n"
    "4\t20\tMilling\t8\tMill 8\tcontour\r\n"
    "5\tx\tDrill\t5\tDrill 5\tpilot\r\n";

// Removing the file before saving shows that save writes it anew, and the new bytes must equal the
// canonical file exactly.
TEST_F(ToolTable, SavesAWellFormedFileByteForByte) {
    const std::string canonical = read(std::filesystem::path(MP_TEST_DATA) / "tools_canonical.txt");
    CTools& table = loaded(canonical);
    ASSERT_EQ(table.ArrLoaded().size(), 3u);
    EXPECT_TRUE(table.load_messages().empty());
    EXPECT_EQ(table.ArrLoaded()[1].tool_type, ttCut);
    EXPECT_EQ(table.ArrLoaded()[1].tool_param01, "S1");
    std::filesystem::remove(tools_path());
    table.save();
    EXPECT_EQ(read(tools_path()), canonical);
    EXPECT_FALSE(table.modified());
}

TEST_F(ToolTable, NormalisesShortLinesAndTypeNames) {
    // The three lines end in LF, CR and nothing. The second names the type "Saw", which is no
    // known type, so it loads as ttUndefined with one report and save leaves it out. The saved
    // form shows the capitalised type name, three empty parameter fields added to reach nine, the
    // byte order mark and CR LF after each line.
    CTools& table = loaded("7\tD7\tdrill\t7\tDrill 7\tc\n8\tS8\tSaw\t4\tSaw 4\tc\r9\tM9\tMilling\t9\tMill\tc");
    ASSERT_EQ(table.ArrLoaded().size(), 3u);
    EXPECT_EQ(table.ArrLoaded()[1].tool_type, ttUndefined);
    ASSERT_EQ(table.load_messages().size(), 1u);
    EXPECT_NE(table.load_messages()[0].find("line 2"), std::string::npos);
    table.save();
    EXPECT_EQ(read(tools_path()),
              "\xEF\xBB\xBF"
              "7\tD7\tDrill\t7\tDrill 7\tc\t\t\t\r\n"
              "9\tM9\tMilling\t9\tMill\tc\t\t\t\r\n");
}

TEST_F(ToolTable, MalformedLinesAreSkippedAndReportedNotFatal) {
    CTools& table = loaded(
        "1\t101\tDrill\t5\tDrill 5\tc\r\n"
        "\r\n"
        "two\t102\tDrill\t8\tDrill 8\tc\r\n"
        "3\t103\tDrill\r\n"
        "99999999999\t104\tDrill\t8\tDrill 8\tc\r\n"
        "4\t105\tDrill\t10\tDrill 10\tc\r\n");
    EXPECT_EQ(idts(table.ArrLoaded()), (std::vector<std::string>{"101", "105"}));
    ASSERT_EQ(table.load_messages().size(), 4u);
    const char* expected_lines[] = {"line 2:", "line 3:", "line 4:", "line 5:"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NE(table.load_messages()[i].find(expected_lines[i]), std::string::npos) << table.load_messages()[i];
        EXPECT_NE(table.load_messages()[i].find("skipped"), std::string::npos);
    }
    EXPECT_NE(table.load_messages()[1].find("\"two\" is not an integer"), std::string::npos);
}

// No Tools.txt is written here, so the table the fixture loaded is empty.
TEST_F(ToolTable, MissingFileGivesAnEmptyTable) {
    EXPECT_TRUE(tools().ArrLoaded().empty());
    EXPECT_EQ(tools().get_max_indx(), 0);
    EXPECT_EQ(tools().current_indx(), -1);
}

TEST_F(ToolTable, FiltersByTypeAndUpperCaseText) {
    CTools& table = loaded(mixed_tools);
    // The empty tool always leads the view, with index -1. The rows typed DRILL and the one with
    // identifier x still count as drills.
    table.Filtered(ttDrill, "");
    EXPECT_EQ(idts(table.ArrFiltered()), (std::vector<std::string>{"", "12", "7", "x"}));
    EXPECT_EQ(table.ArrFiltered()[0].tool_indx, -1);
    // "8" occurs in the dimension and name of rows 12 and 20 and in no field of the other rows.
    table.Filtered(ttUndefined, "8");
    EXPECT_EQ(idts(table.ArrFiltered()), (std::vector<std::string>{"", "12", "20"}));
    table.Filtered(ttUndefined, "MILL");  // matches the type name and the tool name
    EXPECT_EQ(idts(table.ArrFiltered()), (std::vector<std::string>{"", "20"}));
    table.Filtered(ttUndefined, "mill");  // callers upper-case the text
    EXPECT_EQ(idts(table.ArrFiltered()), (std::vector<std::string>{""}));
    EXPECT_EQ(table.Filtr_str(), "mill");
}

TEST_F(ToolTable, SortsByColumnThenByIdentifierAsNumber) {
    // Each case sorts the view the previous case left, so the stable sort's kept order carries
    // over; the column-9 case shows the column-1 order unchanged.
    CTools& table = loaded(mixed_tools);
    table.Filtered(ttUndefined, "");
    struct Case {
        int col;
        std::vector<std::string> order;
    };
    const Case cases[] = {
        {0, {"", "x", "3", "7", "12", "20"}},  // texts that are no number come first
        {2, {"", "3", "x", "12", "20", "7"}},  // dimension 8 twice: identifier 12 before 20
        {3, {"", "7", "x", "12", "20", "3"}},  // ordinal: "Drill 10" < "Drill 5" < "Drill 8"
        {1, {"3", "x", "7", "12", "20", ""}},  // Cut, Drill, Milling, then the empty row's "Undefined"
        {9, {"3", "x", "7", "12", "20", ""}},  // no such column: order kept
    };
    for (const Case& c : cases) {
        table.sort_tools(c.col);
        EXPECT_EQ(idts(table.ArrFiltered()), c.order) << "column " << c.col;
    }
}

TEST_F(ToolTable, LooksUpValidatesAndEdits) {
    CTools& table = loaded(mixed_tools);
    // Identifiers match exactly, so "X" does not find the tool x.
    EXPECT_EQ(table.GetTool("7").tool_indx, 3);
    EXPECT_EQ(table.GetTool("X").tool_indx, -1);
    EXPECT_EQ(table.GetToolFromIndex(4).tool_idt, "20");
    EXPECT_EQ(table.get_max_indx(), 5);

    int32_t indx = 0;
    EXPECT_EQ(table.validate(indx), ts_OK);
    // A copy of tool 7 is given index 6 and no name. validate reports the first failing tool, here
    // the added one, through indx.
    TTool nameless = table.GetToolFromIndex(3);
    nameless.tool_indx = 6;
    nameless.tool_name.clear();
    table.Add(nameless);
    EXPECT_EQ(table.current_indx(), 6);
    EXPECT_EQ(table.current_tool().tool_idt, "7");
    EXPECT_EQ(table.validate(indx), ts_empty_name);
    EXPECT_EQ(indx, 6);

    // -1 and an index that no tool has leave both the table and the current index alone.
    table.DeleteIndx(-1);
    table.DeleteIndx(42);
    EXPECT_EQ(table.current_indx(), 6);
    EXPECT_EQ(table.ArrLoaded().size(), 6u);
    table.DeleteIndx(6);
    EXPECT_EQ(table.current_indx(), -1);
    EXPECT_EQ(table.ArrLoaded().size(), 5u);
}

// The old setting names the outline tool by its identifier 20. Loading the table turns this into
// that tool's index 4, and the settings count as edited.
TEST_F(ToolTable, OldOutlineToolIdentifierBecomesItsIndex) {
    write(cnc_folder() / "setup_cnc.ini", "[Config]\r\noutlineToolId=20\r\n");
    GetConfig()->load_config();
    loaded(mixed_tools);
    EXPECT_EQ(GetConfig()->get_outline_Tool_Indx(), 4);
    EXPECT_TRUE(GetConfig()->get_was_edited());
}

}  // namespace
