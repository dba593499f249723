/*
 * Checks the TCN writer. Golden files cover drillings, cuts, setup groups and one-outline groups.
 * Exact texts cover programs built from small XMLs through program_xml and drill_xml: empty
 * programs, missing scheme keys, number formats, inherited drillings, outline groups in error and
 * templates with too many values. Block SIDE#2 holds reverse-face drillings unless they are
 * exported separately, in which case they go to the reverse text. The reverse text is the one left
 * by the writer's last main build, whichever program is asked for, so each reverse_text call here
 * follows a main_text call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cnc/formats/tcn_scheme.h"
#include "tcn_fixture.h"

namespace tcn_test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// In the combined layout the reverse-face drillings are written into block two, and the reverse
// text stays empty.
TEST_F(TcnTest, DrillingsOnEveryFaceWithTheReverseFaceInBlockTwo) {
    const auto program = panel("tcn_drillings.xml");
    expect_golden(main_text(program), "tcn_drillings.tcn");
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(TcnTest, ReverseFaceDrillingsMakeASeparateProgram) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel("tcn_drillings.xml");
    expect_golden(main_text(program), "tcn_drillings_separate.tcn");
    expect_golden(reverse_text(program), "tcn_drillings_reverse.tcn");
}

TEST_F(TcnTest, SawCutsAndFreeMilledWorksGoToBlockOne) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel("tcn_cuts.xml", "Back panel");
    expect_golden(main_text(program), "tcn_cuts.tcn");
    // Paths are machined from the top face only: a cut on the reverse face is left out, and said;
    // so is a saw cut of no length.
    EXPECT_EQ(messages(), (std::vector<std::string>{"zero-length line not machined",
                                                    "TCN - path on a face other than the top not machined"}));
    // The messages come in this order: the zero-length saw cut "Zero" first, then the reverse-face
    // "Back groove".
    EXPECT_EQ(message_list->Infos()[0].i_entityCNC->get_name(), "Zero");
    EXPECT_EQ(message_list->Infos()[1].i_entityCNC->get_name(), "Back groove");
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(TcnTest, SetupGroupsAreWrittenAsOnePathEach) {
    expect_golden(main_text(panel("tcn_setup_groups.xml", "Top")), "tcn_setup_groups.tcn");
    EXPECT_TRUE(messages().empty());
}

// The scheme's line end shows the seventh value, the depth where the element begins, which
// only elements of one-outline groups give.
TEST_F(TcnTest, EachOneOutlineGroupIsAPathOfItsOwn) {
    use_scheme("tcn_path_scheme.ini");
    expect_golden(main_text(panel("tcn_outlines.xml", "Top")), "tcn_outlines.tcn");
}

// A program of the given elements on a 600 x 400 x 18 panel.
std::string program_xml(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><cnc><fileVersion>6</fileVersion><export>true</export>" +
           elements + "</cnc>";
}

// Depth and diameter are both 5, and z is the plate's LPZ. extra goes in before the centre, so a
// flag such as force_inherited can be added.
std::string drill_xml(const std::string& name, int side, const std::string& x, const std::string& extra = "") {
    return "<drill name=\"" + name + "\"><side>" + std::to_string(side) +
           "</side><tool><indx>1</indx><kind>1</kind></tool><depth expression=\"5\"/>" + extra +
           "<center><x expression=\"" + x +
           "\"/><y expression=\"20\"/><z expression=\"LPZ\"/></center><diameter expression=\"5\"/></drill>";
}

// Blocks 2 to 6, each empty. An empty program writes them after block 1.
constexpr const char* empty_blocks_after_1 =
    "SIDE#2{\r\n}SIDE\r\nSIDE#3{\r\n}SIDE\r\nSIDE#4{\r\n}SIDE\r\nSIDE#5{\r\n}SIDE\r\nSIDE#6{\r\n}SIDE\r\n";
constexpr const char* head = "HEAD unit=mm\r\n$=Side panel L\r\nDIMS lpx=600 lpy=400 lpz=18 ;\r\n";

TEST_F(TcnTest, AProgramWithoutWorksIsTheHeadAndEmptyBlocks) {
    const auto program = panel_from_text(program_xml(""));
    EXPECT_EQ(main_text(program), std::string(head) + "SIDE#1{\r\n}SIDE\r\n" + empty_blocks_after_1);
    config->set_reverse_export_as_separate(true);
    // With the separate setting on, block 2 is dropped from the main text, because reverse-face
    // works no longer go there.
    EXPECT_EQ(main_text(program), std::string(head) +
                                      "SIDE#1{\r\n}SIDE\r\nSIDE#3{\r\n}SIDE\r\nSIDE#4{\r\n}SIDE\r\nSIDE#5{\r\n}SIDE\r\n"
                                      "SIDE#6{\r\n}SIDE\r\n");
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(TcnTest, KeysMissingFromTheSchemeGiveEmptyLines) {
    use_scheme_text("[General]\r\n");
    const auto program = panel_from_text(program_xml(drill_xml("Pin", 0, "10")));
    // The head and dims templates come out as "empty", but the "$=" name line is still written.
    // The drilling gives one "empty" line inside block 1.
    EXPECT_EQ(main_text(program),
              "empty\r\n$=Side panel L\r\nempty\r\nSIDE#1{\r\nempty\r\n}SIDE\r\n" + std::string(empty_blocks_after_1));
}

TEST_F(TcnTest, NumbersFollowTheSchemePatternWithAPoint) {
    // The pattern 0.000 sets three decimals, but the point is kept in spite of DecimalSeparator=,.
    // The indexed specifiers pick x, y and depth, so x of 100/3 becomes 33.333 and a depth of 5 is
    // written as -5.000.
    use_scheme_text("[General]\r\nDecimalSeparator=,\r\nFormatFloat=0.000\r\nHead=H\r\nDims=%s|%s|%s\r\n"
                    "Drill=%3:s;%4:s;%5:s\r\n");
    const auto program = panel_from_text(program_xml(drill_xml("Pin", 0, "100/3")));
    const std::string text = main_text(program);
    EXPECT_THAT(text, HasSubstr("600.000|400.000|18.000\r\n"));
    EXPECT_THAT(text, HasSubstr("\r\n33.333;20.000;-5.000\r\n"));
}

TEST_F(TcnTest, TheReverseProgramIsTheOneOfTheLastMainBuild) {
    config->set_reverse_export_as_separate(true);
    const auto with_reverse = panel_from_text(program_xml(drill_xml("Back", 5, "100")), "A");
    const auto without_reverse = panel_from_text(program_xml(drill_xml("Front", 0, "100")), "B");
    main_text(with_reverse);
    // B has no reverse-face drilling, yet its reverse text is A's, because A was built last. A's
    // drilling at x 100 on side 5 comes out at 600 - 100 = 500.
    const std::string reverse = reverse_text(without_reverse);
    EXPECT_THAT(reverse, HasSubstr("$=A\r\n"));
    // Empty parameters are dropped here as in the main program.
    EXPECT_THAT(reverse, HasSubstr("\r\nDRILL{ name=back__REV__ glue=0 x=500 y=20 z=-5 d=5 thr=0 }\r\n"));
    main_text(without_reverse);
    // Building B replaces what A's build left, so A's reverse text is now empty.
    EXPECT_EQ(reverse_text(with_reverse), "");
}

TEST_F(TcnTest, AForcedInheritedDrillingIsWrittenOnlyAsAnInheritedCopy) {
    const auto program = panel_from_text(program_xml(drill_xml("Own", 0, "10", "<force_inherited>true</force_inherited>") +
                                                     drill_xml("Taken", 0, "20", "<force_inherited>true</force_inherited>")));
    // Inherited copies come from the host's connectors when the program is read.
    for (int i = 0; i < program->get_count(); ++i)
        if (program->get_item(i)->get_name() == "Taken") program->get_item(i)->set_is_inherited(true);
    const std::string text = main_text(program);
    EXPECT_THAT(text, Not(HasSubstr("name=own")));
    EXPECT_THAT(text, HasSubstr("name=taken"));
}

TEST_F(TcnTest, AnOutlineGroupInErrorIsLeftWhole) {
    const auto program = panel_from_text(program_xml(R"(
        <group name="Cut-outs">
            <outline name="Broken">
                <one_outline>true</one_outline><tool><indx>8</indx><kind>3</kind></tool>
                <depth expression="5"/><thickness expression="_TOOL_DIMENSION_"/>
                <line name="Fine"><depth expression="5"/>
                    <start><x expression="10"/><y expression="10"/></start><end><x expression="20"/><y expression="10"/></end>
                </line>
                <line name="Faulty"><depth expression="no_value"/>
                    <start><x expression="20"/><y expression="10"/></start><end><x expression="30"/><y expression="10"/></end>
                </line>
            </outline>
            <outline name="Sound">
                <one_outline>true</one_outline><tool><indx>8</indx><kind>3</kind></tool>
                <depth expression="5"/><thickness expression="_TOOL_DIMENSION_"/>
                <line name="Slot"><depth expression="5"/>
                    <start><x expression="30"/><y expression="10"/></start><end><x expression="40"/><y expression="10"/></end>
                </line>
            </outline>
        </group>)"));
    // The check marks the error of Faulty's depth "no_value". Its whole outline, Fine included, is
    // then left out, while Sound's Slot is written as one SETUP path.
    program->check_all_errors();
    const std::string text = main_text(program);
    EXPECT_THAT(text, Not(HasSubstr("name=fine")));
    EXPECT_THAT(text, Not(HasSubstr("name=faulty")));
    EXPECT_THAT(text, HasSubstr("SETUP{ name=slot glue=0 x=30 y=10 z=5 tool=302 corr=0 outl=1 }"));
}

TEST_F(TcnTest, ATemplateAskingForMoreValuesThanGivenFailsTheExport) {
    // Nine %s ask for more values than a drilling gives, so the export fails and clears the text
    // that was given.
    use_scheme_text("[General]\r\nDrill=%s %s %s %s %s %s %s %s %s\r\n");
    const auto program = panel_from_text(program_xml(drill_xml("Pin", 0, "10")));
    std::string text = "stale";
    EXPECT_FALSE(writer->ExportToText(program, text));
    EXPECT_EQ(text, "");
}

TEST_F(TcnTest, TheExampleSchemeHasEveryKeyAndTakesEveryKindOfWork) {
    // Loading the example settings makes LoadTcnScheme read the example scheme instead of the
    // test's. Each listed template must be present, and the other fixtures must give no "empty"
    // line.
    config->load_config();  // the example settings name the scheme folder and file
    LoadTcnScheme(tcn_scheme_record);
    for (const std::string* field :
         {&tcn_scheme_record.esHead, &tcn_scheme_record.esDims, &tcn_scheme_record.esDrill, &tcn_scheme_record.esSawX,
          &tcn_scheme_record.esSawY, &tcn_scheme_record.esSawXY, &tcn_scheme_record.esMillUniSetup,
          &tcn_scheme_record.esMillLinePointEnd, &tcn_scheme_record.esMillArcPointEnd})
        EXPECT_NE(*field, "empty\r\n");
    EXPECT_THAT(main_text(panel("tcn_drillings.xml")),
                HasSubstr("\r\nW#81{ ::WTh WS=1 #8015=0 #1=100 #2=50 #3=-12 #1002=8 #1001=0 #9505=0 }W\r\n"));
    for (const char* fixture : {"tcn_cuts.xml", "tcn_setup_groups.xml", "tcn_outlines.xml"})
        EXPECT_THAT(main_text(panel(fixture)), Not(HasSubstr("empty"))) << fixture;
}

}  // namespace
}  // namespace tcn_test
