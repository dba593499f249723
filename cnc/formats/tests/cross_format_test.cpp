// One program with a work of every kind, works on every face and works that are left out,
// through every writer with the example's schemes: each format machines the same works, each at
// its depth, and says which it cannot hold. Every work is told apart by a coordinate of its own
// (its x; its y on the left and right edges; a path element's end x, where an arc's centre
// stands too), which a format writes as it is or measured from the opposite edge.
#include <gmock/gmock.h>

#include <cmath>
#include <regex>
#include <set>

#include "cnc/formats/format_exporters.h"
#include "machine_writer_fixture.h"

namespace writer_test {
namespace {

using ::testing::UnorderedElementsAreArray;

enum class TKind { drilling, path };

struct TWork {
    const char* name;
    TKind kind;
    TSide face;
    double mark;   // the coordinate that tells the work apart
    double depth;  // NaN: not machined by any format
};

constexpr double left_out = std::numeric_limits<double>::quiet_NaN();

// The works of every_work.xml.
const TWork works[] = {
    {"Drill top", TKind::drilling, Side0, 101.37, 2.13},
    {"Drill left", TKind::drilling, Side1, 111.37, 3.13},
    {"Drill front", TKind::drilling, Side2, 121.37, 4.13},
    {"Drill right", TKind::drilling, Side3, 131.37, 5.13},
    {"Drill back", TKind::drilling, Side4, 141.37, 6.13},
    {"Drill reverse", TKind::drilling, Side5, 151.37, 7.13},
    {"Groove", TKind::path, Side0, 201.37, 2.27},
    {"Round", TKind::path, Side0, 221.37, 3.27},
    {"Wave", TKind::path, Side0, 231.37, 4.27},
    {"Pocket 1", TKind::path, Side0, 241.37, 5.27},
    {"Pocket 2", TKind::path, Side0, 251.37, 5.27},
    // One-outline groups, at the top and inside a plain group; their elements have no depth of
    // their own.
    {"Contour 1", TKind::path, Side0, 261.37, 6.27},
    {"Contour 2", TKind::path, Side0, 271.37, 6.27},
    {"Grip 1", TKind::path, Side0, 281.37, 7.27},
    {"Grip 2", TKind::path, Side0, 291.37, 7.27},
    {"Shape", TKind::path, Side0, 311.37, 8.27},
    {"Edge groove", TKind::path, Side1, 471.37, 9.27},
    {"Back round", TKind::path, Side5, 481.37, 10.27},
    // An inactive group with a drilling, a path, a one-outline group and a line; an inactive
    // outline group; a drilling not exported; a group of no pieces.
    {"Off drill", TKind::drilling, Side0, 401.37, left_out},
    {"Off path 1", TKind::path, Side0, 411.37, left_out},
    {"Off contour 1", TKind::path, Side0, 421.37, left_out},
    {"Off line", TKind::path, Side0, 431.37, left_out},
    {"Off outline 1", TKind::path, Side0, 441.37, left_out},
    {"Not exported", TKind::drilling, Side0, 451.37, left_out},
    {"Never", TKind::path, Side0, 461.37, left_out},
};

const std::set<TSide> every_face = {Side0, Side1, Side2, Side3, Side4, Side5};

// What a format holds: the faces of its paths and of its drillings (the reverse face in the main
// program), and whether its depths are numbers of their own (a drawing names them in layers).
struct TFormat {
    const char* key;
    std::set<TSide> path_faces;
    std::set<TSide> drilling_faces;
    bool depth_numbers = true;
};

const TFormat formats[] = {
    {"tcn", {Side0}, every_face},
    {"dxf", {Side0}, every_face, false},
    {"xcs", every_face, every_face},
    {"hop", {Side0}, {Side0, Side1, Side2, Side3, Side4}},
    {"bpp", {Side0}, every_face},
    {"mpr", {Side0}, every_face},
    {"tlf", {Side0}, every_face},
    {"fmc", {Side0}, every_face},
    {"f4g", {Side0}, {Side0, Side1, Side2, Side3, Side4}},
};

// Every number of the text.
std::multiset<double> numbers_of(const std::string& text) {
    static const std::regex number("-?[0-9]+(\\.[0-9]+)?");
    std::multiset<double> found;
    for (auto m = std::sregex_iterator(text.begin(), text.end(), number); m != std::sregex_iterator(); ++m)
        found.insert(std::round(std::stod(m->str()) * 1000) / 1000);
    return found;
}

bool holds(const std::multiset<double>& numbers, std::initializer_list<double> any_of) {
    for (double value : any_of)
        if (numbers.count(std::round(value * 1000) / 1000)) return true;
    return false;
}

class CrossFormatTest : public MachineWriterTest {
protected:
    void SetUp() override {
        MachineWriterTest::SetUp();
        config->set_dir_ExportSchemes((home / "Plugins/CNC/ExportSchemes/").string());
    }

    // The names of the works the message list says were left out.
    std::vector<std::string> left_out_works() const {
        std::vector<std::string> names;
        for (const TInfo& info : message_list->Infos())
            if (info.i_entityCNC) names.push_back(info.i_entityCNC->get_name());
        return names;
    }
};

TEST_F(CrossFormatTest, EveryFormatMachinesTheSameWorksAtTheirDepthsAndNamesWhatItCannotHold) {
    const double L = 600, W = 400, T = 18, r = 4;
    for (const TFormat& format : formats) {
        message_list->Clear();
        const ComPtr<IProgramCNC> program = program_from("every_work.xml");
        program->check_all_errors();
        std::string text;
        ASSERT_TRUE(new_format_exporter(format.key)->ExportToText(program, text)) << format.key;
        const std::multiset<double> numbers = numbers_of(text);
        std::vector<std::string> not_held;
        for (const TWork& work : works) {
            const std::string what = std::string(format.key) + ": " + work.name;
            const std::set<TSide>& faces = work.kind == TKind::path ? format.path_faces : format.drilling_faces;
            const double m = work.mark;
            // Measured from either edge; a drawing shows a drilling in an edge by its outline.
            const bool written = holds(numbers, {m, L - m, W - m, m - r, m + r});
            if (std::isnan(work.depth) || !faces.count(work.face)) {
                EXPECT_FALSE(written) << what << " is machined";
                if (!std::isnan(work.depth)) not_held.push_back(work.name);
                continue;
            }
            EXPECT_TRUE(written) << what << " is not machined";
            const double d = work.depth;
            if (format.depth_numbers) EXPECT_TRUE(holds(numbers, {d, -d, T - d, d - T})) << what << " has no depth";
        }
        EXPECT_THAT(left_out_works(), UnorderedElementsAreArray(not_held)) << format.key;
        EXPECT_EQ(text.find("NAN"), std::string::npos) << format.key;
    }
}

// Lines, arcs and curves whose points coincide have no direction: no format machines them, each
// is told once, the paths they stand in are machined around them, and no number of any file is
// "NAN" or "INF".
TEST_F(CrossFormatTest, ShapelessWorksAreLeftOutAndNothingNonFiniteIsWritten) {
    const std::vector<std::string> shapeless = {"Zero cut", "Zero mill", "Zero radius", "No sweep",
                                                "Dot",      "Path stop", "Path point",  "Contour dot"};
    static const std::regex non_finite("(^|[^A-Za-z])(NAN|INF)([^A-Za-z]|$)", std::regex::icase);
    for (const TFormat& format : formats) {
        SCOPED_TRACE(format.key);
        message_list->Clear();
        const ComPtr<IProgramCNC> program = program_from("shapeless_works.xml");
        program->check_all_errors();
        std::string text;
        ASSERT_TRUE(new_format_exporter(format.key)->ExportToText(program, text));
        EXPECT_FALSE(std::regex_search(text, non_finite));
        EXPECT_THAT(left_out_works(), UnorderedElementsAreArray(shapeless));
        const std::multiset<double> numbers = numbers_of(text);
        for (const double end : {241.37, 251.37, 261.37, 271.37})
            EXPECT_TRUE(holds(numbers, {end, 600 - end, 400 - end})) << end << " is not machined";
    }
}

}  // namespace
}  // namespace writer_test
