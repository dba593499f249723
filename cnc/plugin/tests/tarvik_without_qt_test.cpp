// The commands that open no window, run as the user runs tarvik: neither plug-in brings the
// window toolkit into the process.
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"

namespace {

namespace fs = std::filesystem;

// The catalogue written below makes this identifier its default and its only entry, named Oak; the
// veneer command passes the same identifier, so it finds that entry.
const std::string oak = "{6F1C2A3B-0000-4000-8000-000000000001}";

// Each "OUT" in args is replaced by out<N> in the test folder, where N is the command's run
// number, so no two commands write to the same path.
struct Command {
    const char* name;
    std::vector<std::string> args;  // after the project; "OUT" is a fresh path in the test folder
};

TEST(TarvikWithoutQt, CommandsWithoutAWindowLoadNoQtLibrary) {
    const rt::testing::TempDir folder;
    const fs::path plugins = folder / "Plugins";
    fs::create_directories(plugins);
    // The plug-ins are linked, not copied, into a Plugins folder in the temporary folder, so each
    // one is found through that folder as tarvik finds it.
    fs::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
    fs::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
    rt::write_file_bytes(plugins / "libbandedit.ini",
                         "[settings]\r\ndefault=" + oak + "\r\n[" + oak + "]\r\nname=Oak\r\nthickness=0.0006\r\n");
    const fs::path project = folder / "cabinet.json";
    fs::copy_file(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json", project);
    const std::string home = std::string(EXAMPLES_DIR) + "/settings";

    const std::vector<Command> commands = {
        {"number", {}},
        {"regenerate", {"--out", "OUT"}},
        {"export", {"--key", "tcn", "--out", "OUT"}},
        {"export", {"--key", "dxf", "--out", "OUT"}},
        {"veneer", {"Bottom", "top", oak, "--out", "OUT"}},
    };
    int run = 0;
    for (const Command& c : commands) {
        const fs::path loaded = folder / ("loaded" + std::to_string(++run) + ".txt");
        // With LD_DEBUG=files the dynamic loader reports on standard error each library it loads
        // and initialises. The command line sends that to loaded<N>.txt and throws standard output
        // away.
        std::string command = std::string("LD_DEBUG=files ") + TARVIK_PATH + " " + c.name + " " + project.string();
        for (const std::string& a : c.args)
            command += " " + (a == "OUT" ? (folder / ("out" + std::to_string(run))).string() : a);
        command += " --home " + home + " --plugins " + plugins.string() + " >/dev/null 2>" + loaded.string();
        SCOPED_TRACE(command);
        EXPECT_EQ(std::system(command.c_str()), 0);
        const std::string libraries = rt::read_file_bytes(loaded);
        // The init line of millplan shows that the log covers the plug-ins, so the missing
        // "libQt6" checked next is a real result.
        EXPECT_NE(libraries.find("calling init: " + (plugins / "libmillplan.so").string()), std::string::npos)
            << libraries;
        EXPECT_EQ(libraries.find("libQt6"), std::string::npos);
    }
}

}  // namespace
