// Drawings written with the example project's DXF scheme, loaded by an independent reader
// (Python's ezdxf). The test is skipped where no Python with ezdxf is installed.
#include <gmock/gmock.h>

#include "cnc/formats/external_program.h"
#include "dxf_test_fixture.h"

namespace dxf_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAreArray;
using ::testing::MatchesRegex;

// This limit applies both to the probe for ezdxf and to each reading of a drawing.
constexpr std::chrono::seconds reader_time{120};

std::string python_with_ezdxf() {
    // The fixed path is tried before looking "python3" up on the search path. The first one that
    // imports ezdxf and exits with 0 is used.
    for (const char* python : {"/usr/bin/python3", "python3"}) {
        const TProgramRun run = run_program({python, "-c", "import ezdxf"}, reader_time);
        if (run.outcome == TProgramRun::ended && run.exit_code == 0) return python;
    }
    // An empty result makes `SetUp` skip the test rather than fail it.
    return {};
}

// The summary's lines sorted by their prefix; the order in which each kind appears is kept.
struct TReading {
    std::vector<std::string> layers;    // name and colour
    std::vector<std::string> entities;  // type and layer
    std::vector<std::string> dimension_lines;  // where each dimension line lies, what it measures
    std::vector<std::string> other;     // version, invalid names, audit
};

class DxfReaderTest : public DxfTest {
protected:
    void SetUp() override {
        DxfTest::SetUp();
        python = python_with_ezdxf();
        // A skip from `SetUp` also skips the test body.
        if (python.empty()) GTEST_SKIP() << "no python3 with ezdxf (Debian python3-ezdxf)";
        config->set_dir_ExportSchemes((home / "Plugins/CNC/ExportSchemes/").string());
        use_scheme("dxf_scheme");
    }

    // The example scheme with every face drawn.
    void unfold_faces() {
        const std::filesystem::path scheme = home / "Plugins/CNC/ExportSchemes/dxf_scheme";
        std::string ini = rt::read_file_bytes(scheme);
        const std::size_t at = ini.find("ExportOnOneSquare=1");
        ASSERT_NE(at, std::string::npos);
        // Only the digit after the first "ExportOnOneSquare=" is changed, so the rest of the
        // scheme stays byte for byte. The `ASSERT_NE` returns only from this helper, and the test
        // goes on after it.
        ini[at + std::string("ExportOnOneSquare=").size()] = '0';
        rt::write_file_bytes(scheme, ini);
    }

    TReading read_back(const ComPtr<IProgramCNC>& program) {
        const std::filesystem::path drawing = home / "panel.dxf";
        const std::filesystem::path summary = home / "panel.txt";
        // The writer and the reader's checks use `EXPECT` rather than `ASSERT`, so a failed step
        // still lets the later comparisons report what they saw.
        EXPECT_TRUE(writer->ExportToFile(drawing.string(), program));
        const TProgramRun run = run_program(
            {python, (writer_test::data_folder() / "dxf_summary.py").string(), drawing.string(), summary.string()},
            reader_time);
        EXPECT_TRUE(run.outcome == TProgramRun::ended && run.exit_code == 0) << "the reader failed on " << drawing;
        TReading reading;
        // If the reader wrote no summary, every field stays empty, and the tests' list comparisons
        // then show the full difference.
        if (!std::filesystem::exists(summary)) return reading;
        std::string text = rt::read_file_bytes(summary);
        // Lines are cut at "\n"; text after the last line break is not read.
        for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = text.substr(start, end - start);
            if (line.rfind("LAYER ", 0) == 0) {
                // A layer not marked " valid" is also added to `other`, so the exact `other` lists
                // in the tests also prove that every layer was valid.
                const bool valid = line.size() > 6 && line.substr(line.size() - 6) == " valid";
                if (!valid) reading.other.push_back(line);
                // The last word is cut off: "LAYER DRILL_BOTTOM_D35_Z13_B 6 valid" gives
                // "DRILL_BOTTOM_D35_Z13_B 6".
                reading.layers.push_back(line.substr(6, line.rfind(' ') - 6));
            } else if (line.rfind("ENTITY ", 0) == 0) {
                reading.entities.push_back(line.substr(7));
            } else if (line.rfind("DIMLINE ", 0) == 0) {
                reading.dimension_lines.push_back(line.substr(8));
            } else {
                reading.other.push_back(line);
            }
        }
        return reading;
    }

    // Names a strict reader takes: letters, digits, "_", "-" and "$", at most 31 of them.
    static void expect_strict_layer_names(const TReading& reading) {
        for (const std::string& layer : reading.layers) {
            // The colour after the last space is dropped, so only the name is matched against the
            // pattern.
            const std::string name = layer.substr(0, layer.rfind(' '));
            EXPECT_THAT(name, MatchesRegex("[A-Za-z0-9_$-]{1,31}")) << layer;
        }
    }

    std::string python;
};

TEST_F(DxfReaderTest, DrillingsSeenFromAbove) {
    const TReading reading = read_back(panel("dxf_drillings.xml"));
    // Only the version line and a zero error count may appear, so the audit found nothing and
    // every layer was valid.
    EXPECT_THAT(reading.other, ElementsAreArray({"VERSION AC1009", "ERRORS 0"}));
    expect_strict_layer_names(reading);
    // In the one-square drawing each edge drilling is drawn as four LINE entities, while the same
    // drillings are single circles in the unfolded drawing below.
    EXPECT_THAT(reading.entities, ElementsAreArray({"POLYLINE PANEL_600X400X18",
                                                    "CIRCLE DRILL_TOP_D8_Z12_B",
                                                    "CIRCLE DRILL_TOP_D4_5_Z12_5_T",
                                                    "CIRCLE DRILL_TOP_D5_Z10_B",
                                                    "CIRCLE DRILL_TOP_D5_Z10_B",
                                                    "CIRCLE DRILL_BOTTOM_D8_Z12_B",
                                                    "CIRCLE DRILL_BOTTOM_D35_Z13_B",
                                                    "LINE DRILL_LEFT_D8_Z30_B",
                                                    "LINE DRILL_LEFT_D8_Z30_B",
                                                    "LINE DRILL_LEFT_D8_Z30_B",
                                                    "LINE DRILL_LEFT_D8_Z30_B",
                                                    "LINE DRILL_FRONT_D8_Z30_B",
                                                    "LINE DRILL_FRONT_D8_Z30_B",
                                                    "LINE DRILL_FRONT_D8_Z30_B",
                                                    "LINE DRILL_FRONT_D8_Z30_B",
                                                    "LINE DRILL_RIGHT_D8_Z30_B",
                                                    "LINE DRILL_RIGHT_D8_Z30_B",
                                                    "LINE DRILL_RIGHT_D8_Z30_B",
                                                    "LINE DRILL_RIGHT_D8_Z30_B",
                                                    "LINE DRILL_BACK_D8_Z30_B",
                                                    "LINE DRILL_BACK_D8_Z30_B",
                                                    "LINE DRILL_BACK_D8_Z30_B",
                                                    "LINE DRILL_BACK_D8_Z30_B",
                                                    "MTEXT 0",
                                                    "MTEXT 0"}));
    // The colour of the bottom 35 drilling's layer is checked as the reader sees it.
    EXPECT_THAT(reading.layers, Contains("DRILL_BOTTOM_D35_Z13_B 6"));
}

TEST_F(DxfReaderTest, UnfoldedFaces) {
    // The scheme file must be changed before the drawing is written.
    unfold_faces();
    const TReading reading = read_back(panel("dxf_drillings.xml"));
    EXPECT_THAT(reading.other, ElementsAreArray({"VERSION AC1009", "ERRORS 0"}));
    expect_strict_layer_names(reading);
    EXPECT_THAT(
        reading.entities,
        ElementsAreArray({"POLYLINE PANEL_600X400X18", "POLYLINE EDGE_LEFT", "POLYLINE EDGE_FRONT",
                          "POLYLINE EDGE_RIGHT", "POLYLINE EDGE_BACK", "POLYLINE PANEL_BOTTOM",
                          "CIRCLE DRILL_TOP_D8_Z12_B", "CIRCLE DRILL_TOP_D4_5_Z12_5_T", "CIRCLE DRILL_TOP_D5_Z10_B",
                          "CIRCLE DRILL_TOP_D5_Z10_B", "CIRCLE DRILL_BOTTOM_D8_Z12_B", "CIRCLE DRILL_BOTTOM_D35_Z13_B",
                          "CIRCLE DRILL_LEFT_D8_Z30_B", "CIRCLE DRILL_FRONT_D8_Z30_B", "CIRCLE DRILL_RIGHT_D8_Z30_B",
                          "CIRCLE DRILL_BACK_D8_Z30_B", "MTEXT 0", "MTEXT 0"}));
}

TEST_F(DxfReaderTest, PathsAndDimensions) {
    const TReading reading = read_back(program_file("dxf_paths.xml"));
    EXPECT_THAT(reading.other, ElementsAreArray({"VERSION AC1009", "ERRORS 0"}));
    expect_strict_layer_names(reading);
    EXPECT_THAT(
        reading.entities,
        ElementsAreArray({"POLYLINE PANEL_600X400X18", "LINE SAW_TOP_W4_Z8", "LINE SAW_TOP_W4_Z8", "LINE SAW_TOP_W4_Z8",
                          "LINE SAW_TOP_W4_Z8", "LINE SAW_TOP_W4_Z8", "LINE SAW_TOP_W4_Z8", "LINE MILL_301_Z6_C",
                          "ARC MILL_301_Z6_C", "POLYLINE MILL_301_Z3_C", "LINE OUTLINE_SAW_Z19",
                          "ARC OUTLINE_303_Z19_C", "LINE OUTLINE_303_Z19_R", "LINE OUTLINE_303_Z19_R", "MTEXT 0",
                          "MTEXT 0", "DIMENSION Dimensions", "DIMENSION Dimensions"}));
    // Each dimension line lies where the program puts it, meeting the second extension line at
    // the definition point, with its label in the middle.
    EXPECT_THAT(reading.dimension_lines, ElementsAreArray({"at 600,-30 from 0,100 to 600,100 angle 0 label 300,-30 "
                                                           "measures 600",
                                                           "at 0,400 from 0,0 to 0,400 angle 90 label 0,200 "
                                                           "measures 400"}));
}

// A grip cut by a one-outline group inside a plain group, its elements without depths of
// their own: the group's path, at the group's depth, arcs included.
TEST_F(DxfReaderTest, AnOutlineInsideAPlainGroupKeepsItsArcsAndDepth) {
    // The group's depth of 12 and tool 8 must reach every element, so the arcs, which have no
    // depth of their own, still come out as ARC entities on the group's layer.
    const TReading reading = read_back(panel_with(R"(<group name="Handle"><outline name="Grip">
        <one_outline>true</one_outline><side>0</side><tool><indx>8</indx><kind>3</kind></tool><alignment>2</alignment>
        <depth expression="12"/><thickness expression="_TOOL_DIMENSION_"/>
        <line name="Grip front"><side>0</side><start><x expression="498"/><y expression="308"/></start>
          <end><x expression="498"/><y expression="408"/></end></line>
        <arc name="Grip top"><side>0</side><start><x expression="498"/><y expression="408"/></start>
          <center><x expression="513"/><y expression="408"/></center><angle expression="-180"/></arc>
        <line name="Grip back"><side>0</side><start><x expression="528"/><y expression="408"/></start>
          <end><x expression="528"/><y expression="308"/></end></line>
        <arc name="Grip bottom"><side>0</side><start><x expression="528"/><y expression="308"/></start>
          <center><x expression="513"/><y expression="308"/></center><angle expression="-180"/></arc>
        </outline></group>)"));
    EXPECT_THAT(reading.other, ElementsAreArray({"VERSION AC1009", "ERRORS 0"}));
    expect_strict_layer_names(reading);
    EXPECT_THAT(reading.entities,
                ElementsAreArray({"POLYLINE PANEL_600X400X18", "LINE OUTLINE_302_Z12_L", "ARC OUTLINE_302_Z12_L",
                                  "LINE OUTLINE_302_Z12_L", "ARC OUTLINE_302_Z12_L", "MTEXT 0", "MTEXT 0"}));
}

}  // namespace
}  // namespace dxf_test
