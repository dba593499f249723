/*
 * Checks the FMC writer with a fixture that builds panels and reads its scheme from a data file or
 * from text a test writes. Tests compare whole programs with golden files and check added lines
 * and defaults for missing templates. They also check that a template with too many conversions
 * fails the export, and how outline groups, inactive groups and paths off the top face are
 * written. The records helper cuts away the plate header so that tests can compare only the
 * records.
 */
#include <gtest/gtest.h>

#include "cnc/formats/fmc_exporter.h"
#include "cnc/formats/fmc_scheme.h"
#include "machine_writer_fixture.h"

namespace {

using writer_test::TextWriterTest;

class FmcTest : public TextWriterTest<CFMC> {
protected:
    FmcTest() : TextWriterTest(&IConfigCNC::set_file_fmc_scheme, "fmc_scheme.ini") {}

    // The text between the plate header and the end: the records.
    std::string records(const ComPtr<IProgramCNC>& program) {
        const std::string text = main_text(program);
        const std::size_t header_end = text.find("KOM2=18\r\n\r\n");
        // The header ends with "KOM2=18" and a blank line, 11 characters in all. Without that
        // header line the whole text is returned.
        return header_end == std::string::npos ? text : text.substr(header_end + 11);
    }
};

// No messages are expected for the full set of works.
TEST_F(FmcTest, WorksOfEveryKindAfterTheAddedLinesAndThePlateHeader) {
    const auto program = program_from("writer_works.xml");
    expect_golden(main_text(program), "fmc_works.fmc");
    EXPECT_EQ(reverse_text(program), "");
    EXPECT_TRUE(messages().empty());
}

TEST_F(FmcTest, ReverseDrillingsGetAProgramOfTheirOwnWithTheCornerMirrored) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel("writer_works.xml");
    // With reverse export separate, the reverse drilling is absent from the main text.
    EXPECT_EQ(main_text(program).find("Hinge cup"), std::string::npos);
    expect_golden(reverse_text(program), "fmc_works_reverse.fmc");
}

TEST_F(FmcTest, AddedLinesAndMissingTemplates) {
    // A counter of 2 writes line1 and line2; line3 lies beyond the count and is ignored.
    write_scheme("[General]\r\nAdded_lines_counter=2\r\nline1=FIRST [TRVKPart.Name]\r\nline3=never\r\n");
    const std::string text = main_text(panel_with(""));
    // The missing line2 is an empty line, then the writer's own empty line; every missing
    // template writes "empty".
    EXPECT_EQ(text,
              "FIRST Side panel L\r\n\r\n\r\nempty\r\nempty\r\nempty\r\nempty\r\nempty\r\nempty\r\nempty\r\n\r\n");
    // The decimal separator defaults to an apostrophe.
    EXPECT_EQ(fmc_scheme_record.esDecimalSeparator, "'");

    write_scheme("[General]\r\nAdded_lines_counter=0\r\nline1=never\r\n");
    // A counter of 0 writes no added line, unlike the F4G labels' counter plus one.
    EXPECT_EQ(main_text(panel_with("")).substr(0, 9), "\r\nempty\r\n");
}

TEST_F(FmcTest, ATemplateAskingForMoreValuesFailsTheBuild) {
    std::string scheme = rt::read_file_bytes(writer_test::data_folder() / "fmc_scheme.ini");
    // "Setup_X=X=%s" is 12 characters; doubling the %s asks for a value the writer does not pass.
    scheme.replace(scheme.find("Setup_X=X=%s"), 12, "Setup_X=X=%s %s");
    write_scheme(scheme);
    std::string text = "kept?";
    EXPECT_FALSE(writer->ExportToText(panel("writer_works.xml"), text));
    // The failed build clears the output string.
    EXPECT_EQ(text, "");
}

TEST_F(FmcTest, ADrillingWhoseToolHasNoIdentifierNamesItsDiameter) {
    const std::string text = records(panel_with(R"(<drill name="Bare"><side>0</side><depth expression="5"/>
        <center><x expression="10"/><y expression="20"/><z expression="LPZ"/></center>
        <diameter expression="6.5"/></drill>)"));
    // Without a tool, the record falls back to TOOL=(NULL) and the drilling's diameter.
    EXPECT_NE(text.find("TOOL=(NULL)\r\nDIAM=6.5\r\nSPEED=STANDARD\r\n"), std::string::npos) << text;
}

// Two one-outline groups: the second is written too, each is a path of its own with its own
// head and end; the first ends although its last element is inactive. A Bezier element is
// written at its total points, like every other record, on a group measured from the far corner.
TEST_F(FmcTest, EveryOneOutlineGroupIsAPathOfItsOwn) {
    const std::string text = records(panel_with(R"(
        <outline name="First"><one_outline>true</one_outline><side>0</side><attachment>2</attachment>
            <tool><indx>9</indx><kind>3</kind></tool><depth expression="2"/>
            <bezier name="Curve"><side>0</side><attachment>2</attachment>
                <start><x expression="0"/><y expression="0"/></start><p2><x expression="0"/><y expression="0"/></p2>
                <p3><x expression="40"/><y expression="0"/></p3>
                <end><x expression="40"/><y expression="0"/></end></bezier>
            <line name="Off"><active expression="0">false</active><side>0</side>
                <end><x expression="40"/><y expression="10"/></end></line></outline>
        <outline name="Second"><one_outline>true</one_outline><side>0</side>
            <tool><indx>8</indx><kind>3</kind></tool><depth expression="3"/>
            <line name="Only"><side>0</side><start><x expression="100"/><y expression="100"/></start>
                <end><x expression="150"/><y expression="100"/></end></line></outline>)"));
    // Z is the plate's 18 less the depth: 18 − 2 = 16 for First, 18 − 3 = 15 for Second.
    // Attachment 2 writes CORNER=22. The Bezier from (0,0) to (40,0) becomes one LINE to X=40. The
    // inactive Off line writes nothing, yet First still gets its MILL_END.
    const std::string expected =
        ";; First / \r\n[MILL]\r\nTOOL=303\r\nCORNER=22\r\nKOM=\r\nRK=0\r\nX=0\r\nY=0\r\nZ=16\r\nF=\r\n"
        "INSERT=VERTICAL\r\nZTYPE=ABS\r\n\r\n"
        ";1\r\n[LINE]\r\nCORNER=22\r\nROUND=0\r\nX=40\r\nY=0\r\nZ=16\r\n\r\n"
        "[MILL_END]\r\nTYPE=LINEAR\r\nAPPROACH=NONE\r\nZTYPE=ABS\r\nZ=50\r\n\r\n"
        ";; Second / \r\n[MILL]\r\nTOOL=302\r\nCORNER=0\r\nKOM=\r\nRK=0\r\nX=100\r\nY=100\r\nZ=15\r\nF=\r\n"
        "INSERT=VERTICAL\r\nZTYPE=ABS\r\n\r\n"
        ";; Only / \r\n[LINE]\r\nCORNER=0\r\nROUND=0\r\nX=150\r\nY=100\r\nZ=15\r\n\r\n"
        "[MILL_END]\r\nTYPE=LINEAR\r\nAPPROACH=NONE\r\nZTYPE=ABS\r\nZ=50\r\n\r\n";
    EXPECT_EQ(text, expected);
}

TEST_F(FmcTest, OutlinesSkipInactiveGroupsAndNestedOutlinesAreWrittenOnce) {
    const std::string line = R"(<line name="%s"><side>0</side><tool><indx>6</indx><kind>2</kind></tool>
        <depth expression="3"/><thickness expression="4"/><start><x expression="0"/><y expression="10"/></start>
        <end><x expression="50"/><y expression="10"/></end></line>)";
    const auto named = [&](const std::string& name) {
        std::string text = line;
        return text.replace(text.find("%s"), 2, name);
    };
    // The inactive outline hides Hidden, and the outline nested in a plain group holds Once.
    const std::string text = records(
        panel_with(R"(<outline name="Off"><active expression="0">false</active>)" + named("Hidden") +
                   "</outline><group name=\"Plain\"><outline name=\"Nested\">" + named("Once") + "</outline></group>"));
    EXPECT_EQ(text.find("Hidden"), std::string::npos);
    const std::size_t once = text.find(";; Once");
    ASSERT_NE(once, std::string::npos);
    // A second search from just past the first hit proves Once is written only once.
    EXPECT_EQ(text.find(";; Once", once + 1), std::string::npos);
}

TEST_F(FmcTest, PathsOffTheTopFaceAreLeftOutWithAMessage) {
    const std::string text = records(panel_with(R"(
        <arc name="Edge arc"><side>1</side><tool><indx>7</indx><kind>3</kind></tool><depth expression="3"/>
            <start><x expression="10"/><y expression="0"/></start>
            <center><x expression="20"/><y expression="0"/></center>
            <angle expression="90"/></arc>
        <setup_group name="Under"><side>5</side><tool><indx>8</indx><kind>3</kind></tool>
            <line name="U1"><side>5</side><depth expression="2"/><start><x expression="0"/><y expression="0"/></start>
            <end><x expression="50"/><y expression="0"/></end></line></setup_group>
        <outline name="Edge outline"><one_outline>true</one_outline><side>3</side>
            <tool><indx>9</indx><kind>3</kind></tool><depth expression="2"/>
            <line name="E1"><side>3</side><start><x expression="0"/><y expression="0"/></start>
                <end><x expression="50"/><y expression="0"/></end></line>
            <line name="E2"><side>3</side><end><x expression="50"/><y expression="30"/></end></line></outline>)"));
    EXPECT_EQ(text, "");
    // One message for each of the three paths: the arc on face 1, the setup group on face 5 and
    // the outline on face 3.
    EXPECT_EQ(messages(), std::vector<std::string>(3, "FMC - path on a face other than the top not machined"));
}

TEST_F(FmcTest, TheExampleSchemeHasEveryKey) {
    // With the example scheme, no default "empty" and no unresolved part tag may appear.
    config->load_config();  // the example settings, with the example scheme
    const std::string text = main_text(program_from("writer_works.xml"));
    EXPECT_EQ(text.find("empty"), std::string::npos);
    EXPECT_EQ(text.find("[TRVKPart"), std::string::npos);
}

}  // namespace
