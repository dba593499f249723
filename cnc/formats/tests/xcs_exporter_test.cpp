/*
 * Tests of the XCS script writer, run against a scheme that prints every value it is given. Small
 * checks cover the corner code each face and corner gets, and how names are made fit for a quoted
 * script string. The rest compare whole panel scripts with stored golden files, with positions
 * measured from the plate origin or from each work's corner. Two tests pin where reverse-face
 * works go when the reverse side is exported separately, and one shows that an outline group with
 * an error leaves nothing in the script.
 */
#include "cnc/formats/xcs_exporter.h"

#include <gmock/gmock.h>

#include "cnc/formats/script_text.h"
#include "xcs_test_fixture.h"

namespace xcs_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(XcsScript, CornerCodesByFaceAndCorner) {
    // Each row's codes string holds the expected code for the four corners in aLB..aLT order, so
    // the loop indexes it by the corner value. The two rows with reverse_row true show that it
    // changes the Side5 codes and leaves the Side0 codes as they are.
    const struct {
        TSide side;
        bool reverse_row;
        const char* codes;  // aLB, aRB, aRT, aLT
    } rows[] = {{Side0, false, "0231"}, {Side1, false, "2310"}, {Side2, false, "0231"}, {Side3, false, "1023"},
                {Side4, false, "3102"}, {Side5, false, "1320"}, {Side5, true, "2013"},  {Side0, true, "0231"}};
    for (const auto& row : rows)
        for (int corner = aLB; corner <= aLT; ++corner)
            EXPECT_EQ(xcs_corner_code(row.side, static_cast<TCorner>(corner), row.reverse_row),
                      std::string(1, row.codes[corner]))
                << "side " << row.side << " corner " << corner;
    EXPECT_EQ(workplane_name(Side4), "Back");
}

TEST(XcsScript, NamesCannotCloseTheirQuotesOrEndTheStatement) {
    // Quotes, CR, LF and backslash each become one "_". Here the two quotes, the line break and
    // the backslash give the five underscores. Letters outside ASCII in the second case are kept.
    EXPECT_EQ(script_text("Dowel \"8\"\r\nx\\"), "Dowel _8___x_");
    EXPECT_EQ(script_text("Kołek Ø8 'a'"), "Kołek Ø8 _a_");
}

TEST_F(XcsTest, DrillingsOnEveryFace) {
    expect_golden(panel_text(program_file("xcs_drillings.xml"), false), "xcs_drillings.xcs");
}

TEST_F(XcsTest, DrillingsMeasuredFromTheirCorners) {
    use_scheme(xcs_scheme_text(true));
    expect_golden(panel_text(program_file("xcs_drillings.xml"), false), "xcs_drillings_corner.xcs");
}

TEST_F(XcsTest, ReverseFaceDrillingsGoToTheirOwnScript) {
    const auto program = program_file("xcs_drillings.xml");
    const auto writer = make_object<CXCS>();
    EXPECT_EQ(writer->BuildReverseText(program), "");  // not separate: in the main script, on "Bottom"
    EXPECT_THAT(writer->BuildProgramText(program), HasSubstr("PLANE(\"Bottom\");\r\nDRILL(\"Hinge cup(10)\""));

    // The same writer is used with the setting turned on. The reverse-face drillings then leave
    // the main script, and the reverse script matches its own golden file.
    config->set_reverse_export_as_separate(true);
    const std::string main = writer->BuildProgramText(program);
    EXPECT_THAT(main, Not(HasSubstr("Hinge cup")));
    expect_golden(writer->BuildReverseText(program), "xcs_drillings_R.xcs");
}

TEST_F(XcsTest, SlotsPolylinesSetupAndOutlineGroups) {
    expect_golden(panel_text(program_file("xcs_paths.xml"), false), "xcs_paths.xcs");
}

TEST_F(XcsTest, PathsMeasuredFromTheirCorners) {
    use_scheme(xcs_scheme_text(true));
    expect_golden(panel_text(program_file("xcs_paths.xml"), false), "xcs_paths_corner.xcs");
}

TEST_F(XcsTest, AnOutlineGroupInErrorIsLeftWhole) {
    const std::string text = panel_text(program_text(R"(<cnc><fileVersion>6</fileVersion><export>true</export>
        <outline name="Broken"><side>0</side><tool><indx>8</indx><kind>3</kind></tool>
          <thickness expression="_TOOL_DIMENSION_"/><depth expression="5"/>
          <line name="Fine"><side>0</side><depth expression="5"/>
            <start><x expression="10"/><y expression="10"/></start><end><x expression="20"/><y expression="10"/></end></line>
          <line name="Faulty"><side>0</side><depth expression="no_such_value"/>
            <start><x expression="20"/><y expression="10"/></start><end><x expression="20"/><y expression="20"/></end></line>
        </outline></cnc>)"),
                                        false);
    // Neither the fine line nor the faulty one is written. The output holds only the parameter and
    // box statements, with the box sized from the plate the fixture sets.
    EXPECT_EQ(text, "PARAMS();\r\nBOX(\"\", 600, 400, 18);\r\n");
}

TEST_F(XcsTest, AReverseScriptHoldsDrillingsOnly) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel_with(R"(<line name="Under"><side>5</side><tool><indx>7</indx><kind>3</kind></tool>
        <depth expression="2"/><start><x expression="0"/><y expression="0"/></start>
        <end><x expression="10"/><y expression="0"/></end></line>)");
    const auto writer = make_object<CXCS>();
    // A milled line on Side5 stays in the main script even with separate reverse export, so the
    // reverse script has nothing to hold.
    EXPECT_THAT(writer->BuildProgramText(program), HasSubstr("PLANE(\"Bottom\");"));
    EXPECT_EQ(writer->BuildReverseText(program), "");
}

}  // namespace
}  // namespace xcs_test
