/*
 * Tests the BPP writer through the shared fixture. Drillings, with and without a separate reverse
 * program, and paths are compared against golden files. Further tests check the work ids, the
 * description switch, scheme defaults and the example scheme. Each test builds a panel or reads a
 * program file, then checks the main or reverse text and the messages the build left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <vector>

#include "cnc/formats/bpp_scheme.h"
#include "hop_bpp_fixture.h"

namespace {

using formats_test::expect_golden;
using hop_bpp_test::BppTest;
using ::testing::ElementsAre;

// The work ids of the macros, in order.
std::vector<std::string> ids(const std::string& text) {
    // Captures the digits after each " id=". Example: "a id=12 b id=3" gives {"12", "3"}.
    std::vector<std::string> found;
    const std::regex id(" id=([0-9]+)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), id); it != std::sregex_iterator(); ++it)
        found.push_back((*it)[1]);
    return found;
}

TEST_F(BppTest, DrillingsOnEveryFaceWithTheReverseFaceInTheMainProgram) {
    const auto program = panel("hop_bpp_drillings.xml");
    expect_golden(main_text(program), "bpp_drillings.bpp");
    // Without the setting, no reverse program is written.
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(BppTest, ReverseFaceDrillingsFormTheirOwnProgram) {
    // The setting must be in place before the build that reads it.
    set_reverse_separate(true);
    const auto program = panel("hop_bpp_drillings.xml");
    expect_golden(main_text(program), "bpp_drillings_separate.bpp");
    expect_golden(reverse_text(program), "bpp_drillings_separate_R.bpp");
}

// Every kind of cut standing alone, in setup groups and in outline groups, in a program read
// from a file (a program read from a host part keeps only the plate outline).
TEST_F(BppTest, SawCutsAndRoutingPaths) {
    const auto program = program_file("hop_bpp_paths.xml");
    expect_golden(main_text(program), "bpp_paths.bpp");
    // Messages come in build order: first the zero-length line, then the two paths that are off
    // the top face.
    EXPECT_THAT(messages(), ElementsAre("zero-length line not machined: Zero",
                                        "BPP - path on a face other than the top not machined: Edge groove",
                                        "BPP - path on a face other than the top not machined: Back outline"));
}

// Drillings and standalone saw cuts are numbered over the whole life of the writer; the stamps
// of a large program cost no waiting.
TEST_F(BppTest, WorkIdsCountOnOverEveryBuild) {
    // Drill A is on the default face, drill B on side 1, and the line is an oblique saw cut.
    const auto program = panel_with(R"(
        <drill name="A"><tool><indx>1</indx><kind>1</kind></tool><depth expression="5"/>
            <center><x expression="10"/><y expression="10"/><z expression="LPZ"/></center>
            <diameter expression="5"/></drill>
        <drill name="B"><side>1</side><tool><indx>1</indx><kind>1</kind></tool><depth expression="5"/>
            <center><x expression="0"/><y expression="10"/><z expression="9"/></center>
            <diameter expression="5"/></drill>
        <line name="Slant"><tool><indx>6</indx><kind>2</kind></tool><depth expression="5"/>
            <thickness expression="_TOOL_DIMENSION_"/>
            <start><x expression="0"/><y expression="0"/></start>
            <end><x expression="100"/><y expression="50"/></end></line>)");
    const std::int64_t start = fixed_clock->now_ms();
    EXPECT_THAT(ids(main_text(program)), ElementsAre("1", "3", "2"));
    // The second build carries on from 4 instead of starting again at 1.
    EXPECT_THAT(ids(main_text(program)), ElementsAre("4", "6", "5"));
    // The clock is unchanged, so handing out the ids never waited on it.
    EXPECT_EQ(fixed_clock->now_ms(), start);
}

TEST_F(BppTest, TheDescriptionSwitch) {
    // Each scheme line is paired with the description it should produce. A value of 0 gives an
    // empty description; 2, "yes" and a missing key all give the part name and its id.
    const struct {
        const char* line;
        const char* description;
    } cases[] = {
        {"desvription_on=0\r\n", "|\r\n"},
        {"desvription_on=2\r\n", "|Side panel L {00000000-0000-4000-8000-000000000001}\r\n"},
        {"desvription_on=yes\r\n", "|Side panel L {00000000-0000-4000-8000-000000000001}\r\n"},
        {"", "|Side panel L {00000000-0000-4000-8000-000000000001}\r\n"},
    };
    const auto program = panel_with("");
    for (const auto& c : cases) {
        // Each case replaces the scheme with only a General section and that line.
        use_scheme_text(std::string("[General]\r\n") + c.line);
        const std::string text = main_text(program);
        // Only the text before "[VARIABLES]" is compared. The "empty" header lines are the default
        // for templates missing from the scheme.
        EXPECT_EQ(text.substr(0, text.find("[VARIABLES]")),
                  std::string("[HEADER]\r\nempty\r\nempty\r\n\r\n[DESCRIPTION]\r\n") + c.description)
            << c.line;
    }
}

TEST_F(BppTest, MissingSchemeKeysTakeTheirDefaults) {
    use_scheme_text("[General]\r\n");
    TExportBppScheme scheme;
    LoadBppScheme(scheme);
    // A scheme with no keys falls back to these values.
    EXPECT_EQ(scheme.esFormatFloat, "0.##");
    EXPECT_EQ(scheme.esvarLPX, "empty\r\n");
    EXPECT_EQ(scheme.esENDPATH, "empty\r\n");
    // The correction texts go inside a macro line.
    EXPECT_EQ(scheme.esCRC_center + scheme.esCRC_left + scheme.esCRC_right, "021");
}

TEST_F(BppTest, TheExampleSchemeHoldsEveryTemplate) {
    use_example_schemes();
    const std::string drillings = main_text(program_file("hop_bpp_drillings.xml"));
    // A drilling macro line from the example scheme must appear after a line break.
    EXPECT_NE(drillings.find("\r\n@ BG, \"\", \"\", 28800000, \"\", 0 : 0, 2, 100, 50, 12, 8, 0, "), std::string::npos);
    // The absence of "empty" shows that every template these builds reach is present in the
    // example scheme.
    EXPECT_EQ(drillings.find("empty"), std::string::npos);
    EXPECT_EQ(main_text(program_file("hop_bpp_paths.xml")).find("empty"), std::string::npos);
}

}  // namespace
