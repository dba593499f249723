// tarvik export: both plug-in libraries loaded as tarvik loads them, on the example cabinet.
#include <gmock/gmock.h>

#include <sstream>

#include "platform/host/tarvik_cli.h"
#include "platform/runtime/text_encoding.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

class TarvikExportTest : public ::testing::Test {
protected:
    TarvikExportTest() {
        // bandedit writes its catalogue beside the file it was loaded from, which must not be
        // the build folder.
        fs::create_directories(plugins);
        fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
    }

    struct Run {
        int code;
        std::string out, err;
        std::vector<std::string> lines() const {
            std::vector<std::string> result;
            std::istringstream in(out);
            for (std::string line; std::getline(in, line);) result.push_back(line);
            return result;
        }
    };
    Run tarvik(std::vector<std::string> args) {
        args.insert(args.begin(), {"export", project});
        args.insert(args.end(), {"--home", folder.home.string(), "--plugins", plugins.string()});
        std::ostringstream out, err;
        const int code = host::run_tarvik(args, out, err);
        return {code, out.str(), err.str()};
    }

    ExampleHostFolder folder;
    fs::path plugins = folder.home / "Plugins";
    fs::path ini = folder.home / "Plugins" / "CNC" / "setup_cnc.ini";
    fs::path out = folder.home / "out";
    std::string project = std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json";
};

TEST_F(TarvikExportTest, KeyAndOutHoldForTheRunOnlyAndTheWrittenFilesAreListed) {
    const auto settings = rt::read_file_bytes(ini);
    const Run tcn = tarvik({"--out", out.string(), "--key", "tcn"});
    ASSERT_EQ(tcn.code, 0) << tcn.err;
    const auto lines = tcn.lines();
    ASSERT_EQ(lines.size(), 9u) << tcn.out;
    EXPECT_EQ(lines[0], (out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn").string());
    EXPECT_EQ(lines[1], (out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE_R.tcn").string());
    EXPECT_EQ(lines[7], (out / "CAB-600/_CNC_REPORT_.csv").string());
    EXPECT_EQ(lines[8], "8 files written");
    EXPECT_EQ(rt::read_file_bytes(ini), settings);
    EXPECT_EQ(std::getenv("TARVIK_HOME"), folder.home.string());

    // A second run lists only what it writes; without --key the settings' exporter (DXF) holds.
    const Run dxf = tarvik({"--out", out.string()});
    ASSERT_EQ(dxf.code, 0) << dxf.err;
    EXPECT_THAT(dxf.out, AllOf(HasSubstr("01_Door_Door_C0FFEE.dxf\n"), Not(HasSubstr(".tcn")),
                               HasSubstr("_CNC_REPORT_.csv\n"), EndsWith("\n7 files written\n")));
}

TEST_F(TarvikExportTest, WithoutTheCncPluginNothingIsExported) {
    fs::remove(plugins / "libmillplan.so");
    const Run r = tarvik({"--out", out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("no loaded plug-in offers \"Export selected\""));
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace plugin_test
