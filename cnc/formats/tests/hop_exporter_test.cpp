#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "cnc/formats/hop_scheme.h"
#include "hop_bpp_fixture.h"

namespace {

using formats_test::expect_golden;
using hop_bpp_test::HopTest;
using ::testing::ElementsAre;

const std::string sep = ";--------------------------------------------\r\n";

TEST_F(HopTest, DrillingsOnEveryFaceWithTheReverseFaceInTheMainProgram) {
    const auto program = panel("hop_bpp_drillings.xml");
    expect_golden(main_text(program), "hop_drillings.hop");
    EXPECT_EQ(reverse_text(program), "");
    // The format has no drilling from below: the user is told, once per drilling.
    const std::string warning =
        "ERROR\tHOP - drilling on the reverse face not machined; export the reverse side separately\t"
        "Plate name - Side panel L\tMachining name - ";
    EXPECT_EQ(message_list->InformationsText(), warning + "Hinge cup\n" + warning + "Hinge cup 2\n");
}

TEST_F(HopTest, ReverseFaceDrillingsFormTheirOwnProgram) {
    set_reverse_separate(true);
    const auto program = panel("hop_bpp_drillings.xml");
    expect_golden(main_text(program), "hop_drillings_separate.hop");
    expect_golden(reverse_text(program), "hop_drillings_separate_R.hop");
    EXPECT_TRUE(messages().empty());
}

// Every kind of cut standing alone, in setup groups and in outline groups, in a program read
// from a file (a program read from a host part keeps only the plate outline).
TEST_F(HopTest, SawCutsAndMillingPaths) {
    const auto program = program_file("hop_bpp_paths.xml");
    expect_golden(main_text(program), "hop_paths.hop");
    // Paths are written for the top face only; a saw cut of no length nowhere.
    EXPECT_THAT(messages(), ElementsAre("zero-length line not machined: Zero",
                                        "HOP - path on a face other than the top not machined: Edge groove",
                                        "HOP - path on a face other than the top not machined: Back outline"));
}

TEST_F(HopTest, AProgramWithOneOutlineGroupIsOnePath) {
    const auto program = program_from_text(R"(<cnc><fileVersion>6</fileVersion><export>true</export>
        <outline name="Outline"><tool><indx>9</indx><kind>3</kind></tool><depth expression="19"/>
            <thickness expression="_TOOL_DIMENSION_"/><alignment>1</alignment><one_outline>true</one_outline>
            <line name="A"><tool><indx>9</indx><kind>3</kind></tool><depth expression="19"/>
                <start><x expression="0"/><y expression="0"/></start>
                <end><x expression="600"/><y expression="0"/></end></line>
            <line name="B"><tool><indx>9</indx><kind>3</kind></tool><depth expression="19"/>
                <start><x expression="600"/><y expression="0"/></start>
                <end><x expression="600"/><y expression="400"/></end></line>
        </outline></cnc>)");
    const std::string text = main_text(program);
    EXPECT_EQ(text.substr(text.find("PARK\r\n") + 6),
              sep + sep + ";Outline\r\n" + sep + ";A\r\nTOOLM 303\r\nSP x=0 y=0 z=19 corr=2 corner=1 glue=0\r\n" +
                  "G01 x=600 y=0 z=19 corner=1\r\n" + sep + ";B\r\nG01 x=600 y=400 z=19 corner=1\r\nEP\r\n");
}

TEST_F(HopTest, MissingSchemeKeysTakeTheirDefaults) {
    use_scheme_text("[General]\r\nFINISHED_PART=PART %s\r\n");
    TExportHopScheme scheme;
    LoadHopScheme(scheme);
    EXPECT_EQ(scheme.esDecimalSeparator, ",");
    EXPECT_EQ(scheme.esFormatFloat, "0.##");
    EXPECT_EQ(scheme.esHeadMAKROTYP, "empty\r\n");
    // The key of the start section begins with "start".
    EXPECT_EQ(scheme.esStartFINISHED_PART, "empty\r\n");
    EXPECT_EQ(scheme.esEP, "empty\r\n");
}

TEST_F(HopTest, TheExampleSchemeHoldsEveryTemplate) {
    use_example_schemes();
    const std::string drillings = main_text(program_file("hop_bpp_drillings.xml"));
    // The kind is the dowel drill's code, or 10 for a blind drilling whose tool names none.
    EXPECT_NE(drillings.find("\r\nBohrung (100,50,0,8,12,35,0,0,0,0,0,1)\r\n"), std::string::npos);
    EXPECT_NE(drillings.find("\r\nBohrung (37,100,0,5,12,10,0,0,0,0,0,1)\r\n"), std::string::npos);
    EXPECT_EQ(drillings.find("empty"), std::string::npos);
    EXPECT_EQ(main_text(program_file("hop_bpp_paths.xml")).find("empty"), std::string::npos);
}

}  // namespace
