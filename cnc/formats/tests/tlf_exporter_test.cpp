/*
 * Tests the TLF writer through TextWriterTest, with "tlf_scheme.ini" as its scheme file. Golden
 * files fix the main text of every work kind and the reverse program that separate export gives.
 * Other tests check scheme loading with missing or bad keys, the lookup from diameter to immersion
 * speed, the number helpers, and which works are left out, with or without a message. Programs
 * come either from fixture XML files or from XML snippets built by panel_with.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cnc/formats/tlf_exporter.h"
#include "cnc/formats/tlf_numbers.h"
#include "cnc/formats/tlf_scheme.h"
#include "machine_writer_fixture.h"

namespace {

using writer_test::TextWriterTest;

class TlfTest : public TextWriterTest<CTLF> {
protected:
    // The base fixture is given the config setter and the file name, so every test here writes
    // with the TLF scheme unless it writes a scheme of its own.
    TlfTest() : TextWriterTest(&IConfigCNC::set_file_tlf_scheme, "tlf_scheme.ini") {}
};

TEST_F(TlfTest, WorksOfEveryKindOnTheirPlanes) {
    const auto program = program_from("writer_works.xml");
    expect_golden(main_text(program), "tlf_works.tlf");
    EXPECT_EQ(reverse_text(program), "");
    EXPECT_TRUE(messages().empty());
}

// With separate reverse export on, the works section of plane 7 in the main text runs straight
// into EOF and the hinge cup is not in the main text; the reverse text holds those works instead.
TEST_F(TlfTest, ReverseDrillingsGetAProgramOfTheirOwn) {
    config->set_reverse_export_as_separate(true);
    const auto program = panel("writer_works.xml");
    const std::string main = main_text(program);
    EXPECT_NE(main.find("PLANE 7\r\n\\ENTITIES\r\n"), std::string::npos);
    EXPECT_NE(main.find("PLANE 7\r\n\\WORKS\r\nEOF"), std::string::npos);
    EXPECT_EQ(main.find("Hinge cup"), std::string::npos);
    expect_golden(reverse_text(program), "tlf_works_reverse.tlf");

    // The reverse program belongs to the last main build.
    main_text(panel_with(""));
    // BuildReverseText returns what the last main build left behind, not a rebuild of its
    // argument: after a main build of an empty panel, the reverse text of the earlier program is
    // empty.
    EXPECT_EQ(reverse_text(program), "");
}

TEST_F(TlfTest, AProgramWithoutWorksIsTheFrameAlone) {
    expect_golden(main_text(panel_with("")), "tlf_empty.tlf");
    // A null program gives an empty reverse text rather than a failure.
    EXPECT_EQ(writer->BuildReverseText(nullptr), "");
}

// Keys that are absent take their defaults. Each string value gets "\r\n" appended, and mill_order
// keeps the non-numeric "abc" as it is. The comma in "2,5" reads as 2.5. drill_si_fi_07 and
// drill_si_fi_51 change nothing: row 7 stays 2.5, and the table keeps exactly 51 rows.
TEST_F(TlfTest, SchemeDefaultsAndTheImmersionSpeeds) {
    write_scheme(
        "[General]\r\ndrill_si_fi_7=2,5\r\ndrill_si_fi_9=2.5\r\ndrill_si_fi_07=9\r\ndrill_si_fi_51=9\r\n"
        "drill_si_fi_3=abc\r\ndrill_si_fi_4=\r\nmill_order=abc\r\n");
    TExportTlfScheme& scheme = tlf_scheme_record;
    LoadTlfScheme(scheme);
    EXPECT_EQ(scheme.esFormatFloat, "0.##");
    EXPECT_EQ(scheme.esHeadTarget, "empty\r\n");
    EXPECT_EQ(scheme.esCut_rotate, "5\r\n");
    EXPECT_EQ(scheme.esMill_rotate, "8\r\n");
    EXPECT_EQ(scheme.esDrill_order, "950\r\n");
    EXPECT_EQ(scheme.esMill_order, "abc\r\n");
    EXPECT_EQ(scheme.esCut_order, "900\r\n");
    ASSERT_EQ(scheme.esDiaImmerSpeeds.size(), 51u);
    for (int k = 0; k <= 50; ++k) EXPECT_EQ(scheme.esDiaImmerSpeeds[k].disDiameter, k);
    EXPECT_EQ(scheme.esDiaImmerSpeeds[7].disSpeed, 2.5);
    EXPECT_EQ(scheme.esDiaImmerSpeeds[9].disSpeed, 2.5);
    // Not a number, or empty: the default speed, not a failed export.
    EXPECT_EQ(scheme.esDiaImmerSpeeds[3].disSpeed, 1);
    EXPECT_EQ(scheme.esDiaImmerSpeeds[4].disSpeed, 1);
    EXPECT_EQ(scheme.esDiaImmerSpeeds[50].disSpeed, 1);
    std::string text;
    // The loaded scheme, defaults included, still gives a successful export.
    EXPECT_TRUE(writer->ExportToText(panel_with(""), text));
}

// The speed lookup on a filled table uses row floor(diameter): 7.99 gives row 7 (107). Past 50,
// and for NaN, it gives the last row (150). A negative diameter gives the first row (100). An
// empty table gives the default speed 1.
TEST(TlfSpeedLookup, EveryDiameterHasARow) {
    std::vector<TDiameterImmersionSpeed> table;
    EXPECT_EQ(speed_for_diameter(table, 8), 1);  // never read: the default speed
    for (int k = 0; k <= 50; ++k) InsertDiameterImmersionSpeed(table, k, {k, 100.0 + k});
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double diameter, speed;
    } cases[] = {{7.99, 107}, {8, 108},   {0, 100},   {0.5, 100}, {49.9, 149},
                 {50, 150},   {120, 150}, {nan, 150}, {-3, 100}};
    for (const auto& c : cases) EXPECT_EQ(speed_for_diameter(table, c.diameter), c.speed) << c.diameter;

    // An index past the end is clamped: the row is appended.
    EXPECT_EQ(InsertDiameterImmersionSpeed(table, 99, {51, 1}), 51);
    // Index 0 inserts a new first row and shifts the others back instead of replacing row 0, so
    // the front now has diameter -1.
    EXPECT_EQ(InsertDiameterImmersionSpeed(table, 0, {-1, 1}), 0);
    EXPECT_EQ(table.front().disDiameter, -1);
}

// The bulge of an arc is tan(angle/4), printed with up to 15 significant digits. 180° gives
// tan(45°) = "1", 90° gives tan(22.5°) = "0.414213562373095", and the sign follows the angle.
TEST(TlfNumbers, FullPrecisionAndReferences) {
    EXPECT_EQ(tlf_full_precision(arc_bulge(180)), "1");
    EXPECT_EQ(tlf_full_precision(arc_bulge(90)), "0.414213562373095");
    EXPECT_EQ(tlf_full_precision(arc_bulge(-90)), "-0.414213562373095");
    EXPECT_EQ(tlf_full_precision(2.5), "2.5");
    EXPECT_EQ(x_reference(aRT) + x_reference_mirrored(aRT) + y_reference(aRT), "FIF");
    EXPECT_EQ(side3_reference(aLB) + side4_reference(aLT), "ERRORI");
}

// A milled line, a saw cut and a one-outline group on another face than the top.
constexpr const char* works_on_an_edge = R"(
    <line name="Edge rebate"><side>1</side><tool><indx>7</indx><kind>3</kind></tool><depth expression="3"/>
        <start><x expression="10"/><y expression="0"/></start><end><x expression="100"/><y expression="0"/></end></line>
    <line name="Edge cut"><side>2</side><tool><indx>6</indx><kind>2</kind></tool><depth expression="3"/>
        <start><x expression="10"/><y expression="0"/></start><end><x expression="100"/><y expression="0"/></end></line>
    <outline name="Edge outline"><one_outline>true</one_outline><side>3</side>
        <tool><indx>9</indx><kind>3</kind></tool><depth expression="2"/>
        <line name="E1"><side>3</side><start><x expression="0"/><y expression="0"/></start>
            <end><x expression="50"/><y expression="0"/></end></line></outline>)";

// Works on sides 1, 2 and 3 leave the text the same as an empty panel's. They give one message
// each, three in all.
TEST_F(TlfTest, WorksOffTheTopFaceAreLeftOutWithAMessage) {
    const std::string text = main_text(panel_with(works_on_an_edge));
    EXPECT_EQ(text, main_text(panel_with("")));
    EXPECT_EQ(messages().size(), 3u);
    for (const std::string& message : messages())
        EXPECT_EQ(message, "TLF - path on a face other than the top not machined");
}

// Each active one-outline group becomes a path described by its name. The inactive "Off" group
// writes nothing and takes no index, so index 2 is present and index 3 is not.
TEST_F(TlfTest, EveryOneOutlineGroupIsAPathAndInactiveGroupsAreSkipped) {
    const std::string outline = R"(<outline name="%s"><one_outline>true</one_outline><side>0</side>
        <tool><indx>9</indx><kind>3</kind></tool><depth expression="2"/>
        <line name="L"><side>0</side><start><x expression="0"/><y expression="0"/></start>
            <end><x expression="50"/><y expression="0"/></end></line></outline>)";
    // Puts the group name in place of the single "%s" in the outline snippet.
    const auto named = [&](const std::string& name) {
        std::string text = outline;
        text.replace(text.find("%s"), 2, name);
        return text;
    };
    const std::string separate = R"(<line name="Sep"><side>0</side>
        <tool><indx>7</indx><kind>3</kind></tool><depth expression="2"/>
        <start><x expression="0"/><y expression="0"/></start><end><x expression="5"/><y expression="0"/></end></line>
        </outline>)";
    const std::string text = main_text(panel_with(named("First") + named("Second") +
                                                  R"(<outline name="Off"><active expression="0">false</active>)" +
                                                  separate + R"(<outline name="On">)" + separate));
    // Two paths and the line of the active group after them; the inactive group writes nothing.
    EXPECT_NE(text.find("DESCRIZIONE\r\nFirst\r\n"), std::string::npos);
    EXPECT_NE(text.find("DESCRIZIONE\r\nSecond\r\n"), std::string::npos);
    EXPECT_NE(text.find("INDEX\r\n2\r\n"), std::string::npos);
    EXPECT_EQ(text.find("INDEX\r\n3\r\n"), std::string::npos);
}

// The bezier is sampled into vertices. Its top at t = 0.5 is y = (0 + 3·100 + 3·100 + 0)/8 = 75,
// and that value must appear among the vertices.
TEST_F(TlfTest, APathStartingWithACurveFollowsTheCurve) {
    const std::string text = main_text(panel_with(R"(<setup_group name="Curved"><side>0</side>
        <tool><indx>8</indx><kind>3</kind></tool>
        <bezier name="B"><side>0</side><depth expression="2"/>
            <start><x expression="0"/><y expression="0"/></start><p2><x expression="0"/><y expression="100"/></p2>
            <p3><x expression="100"/><y expression="100"/></p3>
            <end><x expression="100"/><y expression="0"/></end></bezier></setup_group>
        <setup_group name="Empty"><side>0</side><tool><indx>8</indx><kind>3</kind></tool></setup_group>)"));
    // More than one vertex before the close, the top of the curve among them; the empty path
    // is not written.
    const std::size_t head = text.find("\r\nPOL\r\n");
    // Searches for the close only after the POL head, so the substring holds just this path's
    // vertices.
    const std::size_t close = text.find("\r\nC\r\n0\r\nP0DEF", head);
    ASSERT_NE(close, std::string::npos);
    const std::string pol = text.substr(head, close - head);
    std::size_t vertices = 0;
    // Counts the vertex markers; the search moves one character past each hit so none is counted
    // twice.
    for (std::size_t at = pol.find("\r\nV\r\n"); at != std::string::npos; at = pol.find("\r\nV\r\n", at + 1))
        ++vertices;
    EXPECT_GT(vertices, 3u);
    EXPECT_NE(pol.find("Y\r\n75 I\r\n"), std::string::npos);
    EXPECT_EQ(text.find("Empty"), std::string::npos);
}

// load_config loads the example settings. No "empty" default shows up, so the example scheme sets
// every key the text uses.
TEST_F(TlfTest, TheExampleSchemeHasEveryKey) {
    config->load_config();  // the example settings, with the example scheme
    const std::string text = main_text(program_from("writer_works.xml"));
    EXPECT_EQ(text.find("empty"), std::string::npos);
    EXPECT_NE(text.find("TARGET\r\nTLF_CNC\r\n"), std::string::npos);
}

}  // namespace
