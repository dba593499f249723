/*
 * Checks the DXF writer from its single entity writers up to whole drawings. The entity tests
 * compare the exact group-code text that `dxf_real`, `dxf_arc`, `dxf_circle`, `dxf_layer_entry`
 * and `dxf_mtext` append. The `DxfTest` tests first pick a scheme with `use_scheme` or
 * `use_scheme_text` and then draw a panel or program. Each test checks a golden file, the message
 * list, or pieces found by `circle_centres` and `layer_table`, which read the group codes back out
 * of the text. `dxf_scheme_record` is shared state loaded from the chosen scheme, and the
 * layer-number test puts it back to its default when it ends.
 */
#include "cnc/formats/dxf_exporter.h"

#include <gmock/gmock.h>

#include <limits>

#include "cnc/formats/dxf_entities.h"
#include "cnc/formats/dxf_layer_names.h"
#include "cnc/formats/dxf_scheme.h"
#include "cnc/model/program_globals.h"
#include "dxf_test_fixture.h"

namespace dxf_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Each case shows a rule of the number format. There are at most fifteen significant digits, so
// 1/3 gives fifteen threes. 0.0001 stays plain while 0.00005 switches to an exponent of three
// digits with its sign. Negative zero is written as "0", and NaN and minus infinity come out as
// "NAN" and "-INF".
TEST(DxfEntities, RealsHaveFifteenDigitsAndNoLocale) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{0.00005, "5E-005"},
                 {12.5, "12.5"},
                 {100, "100"},
                 {1.0 / 3, "0.333333333333333"},
                 {1e20, "1E020"},
                 {100.0 / 3, "33.3333333333333"},
                 {-0.0, "0"},
                 {-2.25, "-2.25"},
                 {0.0001, "0.0001"},
                 {std::numeric_limits<double>::quiet_NaN(), "NAN"},
                 {-std::numeric_limits<double>::infinity(), "-INF"}};
    // Streaming the expected text names the failing case, since the values alone would print
    // rounded.
    for (const auto& c : cases) EXPECT_EQ(dxf_real(c.value), c.text) << c.text;
}

// The text one entity writer appends to an empty text.
template <class... Params, class... Args>
std::string written(void (*write)(std::string&, Params...), Args&&... args) {
    std::string text;
    // Every writer appends to the text it is given, so starting from an empty string leaves
    // exactly one entity's output.
    write(text, std::forward<Args>(args)...);
    return text;
}

TEST(DxfEntities, ArcsSweepFromTheStartAndCirclesTakeHalfTheDiameter) {
    const float2 centre(0, 0);
    // The start (10,0) about the origin gives radius 10 and start angle 0. A sweep of -90 is
    // written as a counter-clockwise arc from -90 to 0, so a negative sweep moves the start angle
    // back rather than the end.
    EXPECT_EQ(written(dxf_arc, float2(10, 0), centre, -90.0, "A", 7),
              "0\r\nARC\r\n8\r\nA\r\n62\r\n7\r\n10\r\n0\r\n20\r\n0\r\n40\r\n10\r\n100\r\nAcDbArc\r\n50\r\n-"
              "90\r\n51\r\n0\r\n");
    // The start (0,10) lies at 90 degrees, and a sweep of 300 makes the end angle 390: the sum is
    // not wrapped into 0..360.
    EXPECT_THAT(written(dxf_arc, float2(0, 10), centre, 300.0, "A", 7), HasSubstr("50\r\n90\r\n51\r\n390\r\n"));
    // A NaN sweep is not refused; it reaches the end angle as "NAN".
    EXPECT_THAT(written(dxf_arc, float2(0, 10), centre, std::numeric_limits<double>::quiet_NaN(), "A", 7),
                HasSubstr("50\r\n90\r\n51\r\nNAN\r\n"));
    // Written after what the text holds, with values longer than a short text keeps in place.
    std::string text = "before\r\n";
    // The circle takes a diameter: 8 is written as radius 4 under code 40.
    dxf_circle(text, float2(1, 2), 8, "C", 3);
    // The empty layer name becomes "0". The float inputs are widened to double, which is why 1.1f
    // prints as 1.10000002384186. The diameter 1e20 gives radius 5E019.
    dxf_circle(text, float2(1.1f, -2.2f), 1e20, "", 3);
    EXPECT_EQ(text,
              "before\r\n0\r\nCIRCLE\r\n8\r\nC\r\n62\r\n3\r\n10\r\n1\r\n20\r\n2\r\n40\r\n4\r\n"
              "0\r\nCIRCLE\r\n8\r\n0\r\n62\r\n3\r\n10\r\n1.10000002384186\r\n20\r\n-2.20000004768372\r\n40\r\n5E019\r\n");
}

TEST(DxfEntities, LineBreaksNeverSplitAValueLine) {
    // In a layer name each character of a line break becomes "_", so "\r\n" gives two of them, and
    // an empty name becomes the default layer "0".
    EXPECT_EQ(dxf_layer_name("Drill\r\nline"), "Drill__line");
    EXPECT_EQ(dxf_layer_name(""), "0");
    EXPECT_EQ(written(dxf_layer_entry, "", 7),
              "0\r\nLAYER\r\n2\r\n0\r\n70\r\n64\r\n62\r\n7\r\n6\r\nCONTINUOUS\r\n");
    EXPECT_EQ(written(dxf_layer_entry, "a\nb", 7),
              "0\r\nLAYER\r\n2\r\na_b\r\n70\r\n64\r\n62\r\n7\r\n6\r\nCONTINUOUS\r\n");
    // Multi-line text turns both "\r\n" and a lone "\n" into a single "\P", unlike layer names,
    // which replace each character.
    EXPECT_THAT(written(dxf_mtext, "T", 256, 10, 35, "one\r\ntwo\nthree"),
                HasSubstr("\r\n1\r\none\\Ptwo\\Pthree\r\n"));
}

TEST_F(DxfTest, UnfoldedFacesWithDrillingsOnEveryFace) {
    use_scheme("dxf_drillings.ini");
    expect_golden(drawing(panel("dxf_drillings.xml")), "dxf_drillings.dxf");
    // The only message entry is an empty one; it carries the panel's name and id, which the next
    // two lines check.
    EXPECT_THAT(messages(), ElementsAre(""));
    EXPECT_EQ(message_list->Info(0).i_plateName, "Side panel L");
    EXPECT_FALSE(message_list->Info(0).i_plateId.empty());
}

TEST_F(DxfTest, OneSquareDrawsEveryDrillingSeenFromAbove) {
    use_scheme("dxf_one_square.ini");
    expect_golden(drawing(panel("dxf_drillings.xml")), "dxf_drillings_one_square.dxf");
    // The bottom drillings are drawn from above: nothing is refused.
    EXPECT_THAT(messages(), ElementsAre(""));
}

// Expects three messages: the panel's empty entry, the note about the slanted cut, and the refusal
// of a path on a face other than the top.
TEST_F(DxfTest, PathsTextsAndDimensions) {
    use_scheme("dxf_paths.ini");
    expect_golden(drawing(program_file("dxf_paths.xml")), "dxf_paths.dxf");
    // The slanted saw cut on an edge is named, and left out: paths are drawn on the top face only.
    EXPECT_THAT(messages(), ElementsAre("", "Inaccessible slanting cut. - I exchange for milling work. ",
                                        "DXF - path on a face other than the top not machined"));
}

TEST_F(DxfTest, SchemeDefaultsAndValueRules) {
    // A scheme holding only an empty [General] section shows the default of each field.
    use_scheme_text("[General]\r\n");
    LoadDxfScheme(dxf_scheme_record);
    const TExportDxfScheme& s = dxf_scheme_record;
    EXPECT_EQ(s.esDecimalSeparator, ",");
    EXPECT_EQ(s.esFormatFloat, "0.##");
    EXPECT_EQ(s.esDistance, 50);
    EXPECT_TRUE(s.esExportOnOneSquare);
    EXPECT_EQ(s.esDrillLayer, "Layer");
    EXPECT_EQ(s.esCutSide3, "Side3");
    EXPECT_EQ(s.esMillingCorrectionLeft, "CorrectionLeft");
    EXPECT_EQ(s.esTekst_layer_name2, "layer_name2");
    EXPECT_EQ(s.esTekst_counter, 0);
    EXPECT_EQ(s.esPlateColor, 7);
    EXPECT_EQ(s.esDrill_UColor, 7);
    EXPECT_EQ(s.esTekstColor, 256);
    EXPECT_EQ(s.esDimensionColor, 96);

    // Each case checks how one value is read. "12,5" is not taken as a number, so the distance
    // keeps its default of 50. "yes" leaves one-square on, which is also its default. In the third
    // case the lowercase and uppercase section and key names are still found, because "$0" turns
    // one-square off. "$10" still leaves the distance at 50.
    const struct {
        const char* ini;
        double distance;
        bool one_square;
    } cases[] = {{"[General]\r\nDistance=12.5\r\n[Sides]\r\nExportOnOneSquare=0\r\n", 12.5, false},
                 {"[General]\r\nDistance=12,5\r\n[Sides]\r\nExportOnOneSquare=yes\r\n", 50, true},
                 {"[general]\r\ndistance=$10\r\n[SIDES]\r\nexportononesquare=$0\r\n", 50, false}};
    for (const auto& c : cases) {
        use_scheme_text(c.ini);
        LoadDxfScheme(dxf_scheme_record);
        EXPECT_EQ(dxf_scheme_record.esDistance, c.distance) << c.ini;
        EXPECT_EQ(dxf_scheme_record.esExportOnOneSquare, c.one_square) << c.ini;
    }
}

// The x and y of every circle, in the order drawn.
std::vector<std::string> circle_centres(const std::string& text) {
    std::vector<std::string> centres;
    for (std::size_t at = text.find("0\r\nCIRCLE\r\n"); at != std::string::npos;
         at = text.find("0\r\nCIRCLE\r\n", at + 1)) {
        // The 6 skips the "\r\n10\r\n" marker itself. The leading line break keeps a value such as
        // "110" from matching as code 10. The search starts at the circle, so it takes that
        // circle's own first x and y.
        const std::size_t x = text.find("\r\n10\r\n", at) + 6;
        const std::size_t y = text.find("\r\n20\r\n", at) + 6;
        centres.push_back(text.substr(x, text.find('\r', x) - x) + " " + text.substr(y, text.find('\r', y) - y));
    }
    return centres;
}

// The bottom face is drawn with the panel's size as the machine sees it, so its drillings are
// mirrored with that size too, also when the panel lies rotated in the machine.
TEST_F(DxfTest, BottomDrillingsLandOnTheBottomFaceAlsoOfARotatedPanel) {
    const std::string drilling = R"(<drill name="Cup"><side>5</side><tool><indx>5</indx><kind>1</kind></tool>
        <depth expression="13"/><center><x expression="100"/><y expression="50"/><z expression="0"/></center>
        <diameter expression="35"/></drill>)";
    for (const bool rotated : {false, true})
        for (const bool y_on_top : {false, true}) {
            use_scheme_text(std::string("[General]\r\nSide5_Y_OnTop=") + (y_on_top ? "1" : "0") +
                            "\r\n[Sides]\r\nExportOnOneSquare=0\r\n");
            const ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Fixture");
            cnc_from_xml_text(program, std::string("<cnc><fileVersion>6</fileVersion><export>true</export><plate>") +
                                           "<rotateInCnc>" + (rotated ? "true" : "false") + "</rotateInCnc></plate>" +
                                           drilling + "</cnc>");
            program->get_plate()->set_dimensions(float3(600, 400, 18));
            // `update_plate_size` fills the fixture's `plate_size` with the size as the machine
            // sees it, which is 400 long when the panel is rotated.
            update_plate_size(program->get_plate());
            const float3 p = query<IDrillCNC>(program->get_item(0))->get_origin_point();
            // The bottom face starts right of the top face: its left edge is at the top face's
            // length, plus twice the default distance 50, plus the thickness 18. For a panel of
            // length 600 that is 718.
            const double L = plate_size.x, W = plate_size.y, x0 = L + 2 * 50 + 18;
            // Worked example for the unrotated panel: with y on top the drilling lands at
            // (718+100, 400-50) = (818,350). Otherwise x is mirrored, giving (718+600-100, 50) =
            // (1218,50).
            const float2 expected = y_on_top ? float2(x0 + p.x, W - p.y) : float2(x0 + L - p.x, p.y);
            EXPECT_EQ(L, rotated ? 400 : 600);
            if (!rotated) {
                EXPECT_EQ(expected, y_on_top ? float2(818, 350) : float2(1218, 50));
            }
            // Whatever the rotation, the mirrored centre must stay within the bottom face's span.
            EXPECT_GE(expected.x, x0);
            EXPECT_LE(expected.x, x0 + L);
            EXPECT_THAT(circle_centres(drawing(program)),
                        ElementsAre(dxf_real(expected.x) + " " + dxf_real(expected.y)))
                << "rotated " << rotated << ", y on top " << y_on_top;
        }
}

TEST_F(DxfTest, BottomDrillingsRefusedWhenTheyCannotBeDrilledFromBelow) {
    // With DoNotExportDrillBottom set, "Cup" is refused with an error. "Row" is still drawn at its
    // mirrored x: 718+600-300 = 1018.
    use_scheme_text(
        "[General]\r\nDoNotExportDrillBottom=1\r\n[Sides]\r\nExportOnOneSquare=0\r\n"
        "[Drill]\r\nLayer=[Name]\r\n");
    const std::string text = drawing(panel_with(R"(
        <drill name="Cup"><side>5</side><tool><indx>5</indx><kind>1</kind></tool><depth expression="13"/>
          <center><x expression="100"/><y expression="50"/><z expression="0"/></center><diameter expression="35"/></drill>
        <drill name="Row"><side>5</side><tool><indx>1</indx><kind>1</kind></tool><depth expression="10"/>
          <serie active="true"><quantity expression="1"/><length expression="0"/><distance expression="32"/>
          <angle expression="0"/></serie>
          <center><x expression="300"/><y expression="50"/><z expression="0"/></center><diameter expression="5"/></drill>)"));
    EXPECT_THAT(messages(),
                ElementsAre("", "Drilling from underneath not possible - Does not export this processing to \"DXF\"."));
    EXPECT_EQ(message_list->Info(1).i_state, isError_);
    EXPECT_EQ(message_list->Info(1).i_entityCNC->get_name(), "Cup");
    // Because the layer template is [Name], a drawn "Cup" would have left its name in the text.
    EXPECT_THAT(text, Not(HasSubstr("Cup")));
    EXPECT_THAT(circle_centres(text), ElementsAre("1018 50"));
}

TEST_F(DxfTest, LayerNamesOfPathsAndOfWorksWithoutATool) {
    // Fills [Name] in the shapes template; the outline case below keeps [Side] and [WorkType] as
    // literal text.
    use_scheme_text("[Shapes]\r\nShapesCutLayer=S_[Side]_[WorkType]_[Name]\r\n");
    const std::string text = drawing(panel_with(R"(
        <setup_group name="Path"><tread_as_outline>true</tread_as_outline><side>0</side>
          <tool><indx>6</indx><kind>2</kind></tool><thickness expression="4"/><depth expression="5"/>
          <line name="Edge"><side>0</side><depth expression="5"/>
            <start><x expression="0"/><y expression="10"/></start><end><x expression="100"/><y expression="10"/></end></line>
        </setup_group>
        <arc name="No tool"><side>0</side><depth expression="2"/><thickness expression="4"/>
          <start><x expression="10"/><y expression="0"/></start><center><x expression="0"/><y expression="0"/></center>
          <angle expression="90"/></arc>)"));
    // A treated-as-outline cut keeps the side and work-type tags of the shapes template.
    EXPECT_THAT(text, HasSubstr("0\r\nLINE\r\n8\r\nS_[Side]_[WorkType]_Edge\r\n"));
    // A work whose name comes out empty lies on the default layer.
    EXPECT_THAT(text, HasSubstr("0\r\nARC\r\n8\r\n0\r\n"));
    // The default layer "0" that the tool-less arc lies on also has an entry in the layer table.
    EXPECT_THAT(text, HasSubstr("0\r\nLAYER\r\n2\r\n0\r\n"));
}

// The layer-table entries of a drawing: name and colour, in order.
std::vector<std::string> layer_table(const std::string& text) {
    const std::string entry = "0\r\nLAYER\r\n2\r\n";
    std::vector<std::string> entries;
    for (std::size_t at = text.find(entry); at != std::string::npos; at = text.find(entry, at + 1)) {
        // The entry marker ends with code 2, so the name starts right after it; the colour is the
        // value after the first code 62 that follows.
        const std::size_t name = at + entry.size();
        const std::size_t colour = text.find("\r\n62\r\n", name) + 6;
        entries.push_back(text.substr(name, text.find('\r', name) - name) + " " +
                          text.substr(colour, text.find('\r', colour) - colour));
    }
    return entries;
}

// Tags are found without regard to case, also in names beyond ASCII and in values filled by an
// earlier tag; what only looks like a tag stays.
TEST_F(DxfTest, DrillingLayerTemplatesFillEveryTagTheNameHolds) {
    // Tags match in any case, and a filled name is searched again for later tags: "[Diameter]x"
    // gives "35x". A name holding "[NAME]" is not filled a second time. Brackets that do not close
    // a known tag stay as text.
    const struct {
        const char* layer_template;
        const char* drill_name;
        const char* layer;
    } cases[] = {{"D[diameter]_[DEPTH]", "Cup", "D35_13"},
                 {"[Name]-[Diameter]", "\xC3\x98", "\xC3\x98-35"},
                 {"[Name]", "[Diameter]x", "35x"},
                 {"[Name]/[Depth]", "B\xC3\xA4r [depth]", "B\xC3\xA4r 13/13"},
                 {"[[Diameter]]_[Diameter_[Depth", "Cup", "[35]_[Diameter_[Depth"},
                 {"[Depth]x[depth]", "Cup", "13x13"},
                 {"[Name]", "a[NAME]", "a[NAME]"},
                 {"NoTags", "Cup", "NoTags"}};
    for (const auto& c : cases) {
        use_scheme_text(std::string("[Drill]\r\nLayer=") + c.layer_template + "\r\n");
        const std::string text = drawing(panel_with(std::string(R"(<drill name=")") + c.drill_name +
                                                    R"("><side>0</side><tool><indx>5</indx><kind>1</kind></tool>
            <depth expression="13"/><center><x expression="100"/><y expression="50"/><z expression="0"/></center>
            <diameter expression="35"/></drill>)"));
        // The first table entry is not checked by the wildcard. Each template must give one
        // further layer in the default colour 7.
        EXPECT_THAT(layer_table(text), ElementsAre(::testing::_, std::string(c.layer) + " 7")) << c.layer_template;
    }
}

// One entry per name as written, with the colour of the name's first use, also when its uses
// are not neighbours or differ only in a line break the table writes as "_".
TEST_F(DxfTest, LayerTableHoldsEachNameOnceInItsFirstColour) {
    // Drillings on the top face get colour 3 from Drill, the one on face 1 gets 4 from Drill_H,
    // and cuts get 5.
    use_scheme_text(
        "[Drill]\r\nLayer=[Name]\r\n[Cut]\r\nLayer=[Name]\r\n"
        "[LayersColors]\r\nDrill=3\r\nDrill_H=4\r\nCut=5\r\n");
    const std::string drill = R"(<tool><indx>5</indx><kind>1</kind></tool><depth expression="5"/>
        <center><x expression="100"/><y expression="50"/><z expression="0"/></center><diameter expression="8"/></drill>)";
    const std::string line = R"(<side>0</side><tool><indx>6</indx><kind>3</kind></tool><depth expression="5"/>
        <start><x expression="0"/><y expression="10"/></start><end><x expression="100"/><y expression="10"/></end></line>)";
    // "&#10;" puts a line break in the name, so "A\nB" and "A_B" are written alike. That name
    // enters the table once, and the cut "B" adds nothing because drilling "B" came first with
    // colour 3.
    const std::string text = drawing(panel_with(
        R"(<drill name="A"><side>0</side>)" + drill + R"(<drill name="B"><side>0</side>)" + drill +
        R"(<drill name="A"><side>0</side>)" + drill + R"(<drill name="C"><side>1</side><tool><indx>2</indx>
            <kind>1</kind></tool><depth expression="30"/><center><x expression="0"/><y expression="200"/>
            <z expression="9"/></center><diameter expression="8"/></drill>)" +
        R"(<line name="A&#10;B">)" + line + R"(<line name="A_B">)" + line + R"(<line name="B">)" + line));
    EXPECT_THAT(layer_table(text), ElementsAre(::testing::_, "A 3", "B 3", "C 4", "A_B 5"));
}

TEST(DxfLayerNames, NumbersUseTheSchemesPatternAndSeparator) {
    dxf_scheme_record.esFormatFloat = "0.##";
    dxf_scheme_record.esDecimalSeparator = ",";
    EXPECT_EQ(replace_layer_tag(replace_layer_tag("D[diameter]_[DEPTH]", "Diameter", layer_number(8)), "Depth",
                                layer_number(12.5)),
              "D8_12,5");
    EXPECT_EQ(layer_number(std::numeric_limits<double>::quiet_NaN()), "NAN");
    // The pattern "0.##" keeps two decimals, so 0.125 rounds to "0,13".
    EXPECT_EQ(layer_number(0.125), "0,13");
    // An empty separator still yields ",", so the key's default is used rather than no separator.
    dxf_scheme_record.esDecimalSeparator = "";  // the key's default separator, not the pattern as text
    EXPECT_EQ(layer_number(2.5), "2,5");
    // The record is global; resetting it keeps these values from leaking into later tests.
    dxf_scheme_record = TExportDxfScheme();
}

}  // namespace
}  // namespace dxf_test
