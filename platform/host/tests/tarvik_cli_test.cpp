#include "platform/host/tarvik_cli.h"

#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

struct CliRun {
    int code;
    std::string out, err;
};

CliRun tarvik(std::vector<std::string> args) {
    std::ostringstream out, err;
    int code = run_tarvik(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(TarvikCli, InfoListsTheEntityTree) {
    CliRun r = tarvik({"info", std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("entities: 8, selected: 0\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("group \"Cabinet 600\" {C0FFEE01-6A1B-4C2D-8E3F-CAB600000001}\n"
                         "  part \"Side left\" {C0FFEE02-6A1B-4C2D-8E3F-CAB600000002} 720 x 560 x 18 mm, "
                         "properties: .block.cnc CNC.VER_0003 CNC.show_part_works\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\npart \"Door\" {C0FFEE08-6A1B-4C2D-8E3F-CAB600000008} 596 x 716 x 18 mm, properties:"),
              std::string::npos)
        << r.out;
}

TEST(TarvikCli, ReportsWhatItCannotDo) {
    const std::tuple<std::vector<std::string>, int, const char*> cases[] = {
        {{}, 2, "usage: tarvik"},
        {{"info"}, 2, "usage: tarvik info PROJECT"},
        {{"info", "/nonexistent.json"}, 1, "/nonexistent.json"},
        {{"export", "p.json", "--home", "/nonexistent"}, 1, "no CNC settings in /nonexistent/Plugins/CNC"},
        {{"export", "p.json", "--key"}, 2, "--key needs a value"},
        {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
    };
    for (const auto& [args, code, message] : cases) {
        CliRun r = tarvik(args);
        EXPECT_EQ(r.code, code) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace host
