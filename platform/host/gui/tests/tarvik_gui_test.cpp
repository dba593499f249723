// The gui command refuses what it cannot run before it opens a window.
#include "platform/host/gui/tarvik_gui.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "platform/runtime/tests/test_files.h"

namespace host {
namespace {

TEST(TarvikGui, ReportsWhatItCannotDo) {
    // Windows are enabled so that a missing display is not the error reported before the arguments
    // are checked.
    rt::testing::ScopedEnv windows("TARVIK_WINDOWS", "1");
    const std::tuple<std::vector<std::string>, int, const char*> cases[] = {
        {{"gui"}, 2, "usage: tarvik gui PROJECT"},
        {{"gui", "a.json", "b.json"}, 2, "usage: tarvik gui PROJECT"},
        {{"gui", "a.json", "--plugins"}, 2, "--plugins needs a value"},
        {{"gui", "a.json", "--home", "/nonexistent"}, 1, "no host folder /nonexistent"},
        {{"gui", "/nonexistent.json"}, 1, "/nonexistent.json"},
    };
    // Usage errors must exit with 2 and run failures with 1, and each must write its message to
    // err.
    for (const auto& [args, code, message] : cases) {
        std::ostringstream out, err;
        EXPECT_EQ(tarvik_gui(args, out, err), code) << message;
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

// The usage is no window: tarvik prints it wherever it runs.
TEST(TarvikGui, TellsItsUsageWithoutADisplay) {
    // Runs the real binary with every display variable unset; --help must still print the usage
    // and exit with 0.
    const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM ") + TARVIK_PATH +
                                " gui --help 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[512];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    EXPECT_EQ(status, 0) << output;
    // rfind at position 0 checks that the output starts with the usage line.
    EXPECT_EQ(output.rfind("usage: tarvik gui PROJECT [--home DIR] [--plugins DIR]\n", 0), 0u) << output;
}

TEST(TarvikGui, NeedsADisplay) {
    // With the variable unset, even a valid project must fail with exit code 1 and "no display".
    rt::testing::ScopedEnv windows("TARVIK_WINDOWS", std::nullopt);
    std::ostringstream out, err;
    EXPECT_EQ(tarvik_gui({"gui", std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json"}, out, err), 1);
    EXPECT_NE(err.str().find("no display"), std::string::npos) << err.str();
}

}  // namespace
}  // namespace host
