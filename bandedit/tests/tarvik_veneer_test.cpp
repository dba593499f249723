// tarvik veneer: a veneer set through the loaded plug-in's service lands in the saved project.
#include "platform/host/tarvik_veneer.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/host/project_file.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/tests/test_files.h"

namespace {

using ::testing::HasSubstr;

// The veneer id as the command line takes it and as the project stores it.
const std::string oak = "{6F1C2A3B-0000-4000-8000-000000000001}";

class TarvikVeneer : public ::testing::Test {
protected:
    // Builds a plug-ins folder holding the library and a catalogue whose default and only entry is
    // `oak`. It works on a copy of the example project so each test can compare the original with
    // it afterwards.
    TarvikVeneer() {
        std::filesystem::create_directory(plugins);
        std::filesystem::copy_file(BANDEDIT_PATH, plugins / "libbandedit.so");
        rt::write_file_bytes(plugins / "libbandedit.ini",
                             "[settings]\r\ndefault=" + oak + "\r\n[" + oak + "]\r\nname=Oak\r\nthickness=0.0006\r\n");
        std::filesystem::copy_file(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json", project);
    }

    // The exit code and everything written to the two streams.
    struct Run {
        int code;
        std::string out, err;
    };
    Run tarvik(std::vector<std::string> args) {
        // Puts the subcommand name first, as the entry point expects in its argument list. It then
        // runs in the same process with string streams standing in for the console.
        args.insert(args.begin(), "veneer");
        std::ostringstream out, err;
        const int code = host::tarvik_veneer(args, out, err);
        return {code, out.str(), err.str()};
    }

    rt::testing::TempDir dir;
    std::filesystem::path plugins = dir / "Plugins";
    std::string project = (dir / "cabinet.json").string();
    std::string saved = (dir / "saved.json").string();
};

TEST_F(TarvikVeneer, PutsTheVeneerOnTheEdgeAndSavesTheProject) {
    // Arguments run project, block, edge and veneer id, then options; `--out` saves to a second
    // file.
    const Run r = tarvik({project, "Bottom", "top", oak, "--plugins", plugins.string(), "--out", saved});
    ASSERT_EQ(r.code, 0) << r.err;
    // Lists each edge, naming the set one from the catalogue, then the order, which lists top
    // first and fills the other slots with left.
    EXPECT_THAT(r.out, HasSubstr("  left: -\n  right: -\n  top: " + oak + " \"Oak\"\n  bottom: -\n  order: top left left left\n"));

    auto p = make_object<host::CProject>(nullptr);
    host::load_project_file(*p, saved);
    const host::CEntity& bottom = *p->find_by_name("Bottom");
    EXPECT_EQ(bottom.property(".veneer.top"), oak);
    EXPECT_EQ(bottom.state().veneer_length_count, 0);
    EXPECT_EQ(bottom.state().veneer_width_count, 1);
    // With `--out`, the source project stays byte for byte as it was copied.
    EXPECT_EQ(rt::read_file_bytes(project), rt::read_file_bytes(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json"));
}

TEST_F(TarvikVeneer, SavesInPlaceWithoutOut) {
    // The block is given by an id instead of a name; this one selects Bottom, as the check after
    // loading shows. Without `--out`, the project itself is overwritten.
    const Run r = tarvik({project, "{C0FFEE04-6A1B-4C2D-8E3F-CAB600000004}", "left", oak, "--plugins", plugins.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    auto p = make_object<host::CProject>(nullptr);
    host::load_project_file(*p, project);
    EXPECT_EQ(p->find_by_name("Bottom")->property(".veneer.left"), oak);
}

TEST_F(TarvikVeneer, ReportsWhatItCannotDo) {
    const std::string folder = plugins.string();
    const std::string beech = "{6F1C2A3B-0000-4000-8000-000000000002}";
    // Each case gives the arguments, the exit code and a phrase expected in the error stream.
    // Malformed arguments end with 2; a block, catalogue entry or service that cannot be found
    // ends with 1. The last folder was never created, so no library offers the service there.
    const std::tuple<std::vector<std::string>, int, std::string> cases[] = {
        {{project, "Bottom", "top"}, 2, "usage: tarvik veneer"},
        {{project, "Bottom", "front", oak}, 2, "left, right, top or bottom"},
        {{project, "Bottom", "top", "Oak"}, 2, "catalogue id"},
        {{project, "Bottom", "top", oak, "--plugins"}, 2, "--plugins needs a value"},
        {{project, "Nowhere", "top", oak, "--plugins", folder}, 1, "no block \"Nowhere\""},
        {{project, "Cabinet 600", "top", oak, "--plugins", folder}, 1, "no block \"Cabinet 600\""},
        {{project, "Bottom", "top", beech, "--plugins", folder}, 1, "is not in the catalogue"},
        {{project, "Bottom", "top", oak, "--plugins", (dir / "empty").string()}, 1, "offers the veneer service"},
    };
    for (const auto& [args, code, message] : cases) {
        const Run r = tarvik(args);
        EXPECT_EQ(r.code, code) << message;
        EXPECT_THAT(r.err, HasSubstr(message));
    }
    // None of the failing runs touched the project.
    EXPECT_EQ(rt::read_file_bytes(project), rt::read_file_bytes(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json"));
}

}  // namespace
