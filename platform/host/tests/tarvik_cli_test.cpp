/*
 * Runs the command-line entry in-process, with string streams catching its output and errors. A
 * usage mistake gives exit status 2, and a failure while working gives 1. It checks the info
 * listing, the help text and unknown-option message of each command, and that info loads no Qt;
 * that check needs a real process. It also checks how ConsoleReport rewrites paths, limits
 * progress lines and words its export summary.
 */
#include "platform/host/tarvik_cli.h"

#include "platform/host/console_report.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"

namespace host {
namespace {

// Outcome of one run: exit status, standard output and error output.
struct CliRun {
    int code;
    std::string out, err;
};

CliRun tarvik(std::vector<std::string> args) {
    std::ostringstream out, err;
    // run_tarvik writes to the given streams, so a test sees exactly what a user would.
    int code = run_tarvik(args, out, err);
    return {code, out.str(), err.str()};
}

TEST(TarvikCli, InfoListsTheEntityTree) {
    CliRun r = tarvik({"info", std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json"});
    EXPECT_EQ(r.code, 0) << r.err;
    // The cabinet example holds 8 entities, and none is selected after loading.
    EXPECT_NE(r.out.find("entities: 8, selected: 0\n"), std::string::npos) << r.out;
    // Children are indented two spaces under their group, and part sizes are shown in millimetres,
    // followed by their property names.
    EXPECT_NE(r.out.find("group \"Cabinet 600\" {C0FFEE01-6A1B-4C2D-8E3F-CAB600000001}\n"
                         "  part \"Side left\" {C0FFEE02-6A1B-4C2D-8E3F-CAB600000002} 720 x 560 x 18 mm, "
                         "properties: .block.cnc CNC.VER_0003 CNC.show_part_works\n"),
              std::string::npos)
        << r.out;
    // The leading newline with no indent shows that the door sits at the top level.
    EXPECT_NE(r.out.find("\npart \"Door\" {C0FFEE08-6A1B-4C2D-8E3F-CAB600000008} 596 x 716 x 18 mm, properties:"),
              std::string::npos)
        << r.out;
}

TEST(TarvikCli, ReportsWhatItCannotDo) {
    // Each case gives the arguments, the expected exit status and a fragment of the error text.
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

TEST(TarvikCli, EveryCommandHasItsHelpAndNamesOptionsItDoesNotKnow) {
    for (const char* command : {"info", "export", "veneer", "regenerate", "number"}) {
        SCOPED_TRACE(command);
        const CliRun help = tarvik({command, "--help"});
        EXPECT_EQ(help.code, 0);
        // rfind with position 0 matches only at the start, so this checks a prefix.
        EXPECT_EQ(help.out.rfind(std::string("usage: tarvik ") + command + " PROJECT", 0), 0u) << help.out;
        EXPECT_NE(help.out.find("Exit status: 0"), std::string::npos);
        EXPECT_EQ(help.err, "");

        const CliRun unknown = tarvik({command, "p.json", "--frob", "x"});
        EXPECT_EQ(unknown.code, 2);
        // The error names the command and the option, then repeats the usage.
        EXPECT_EQ(unknown.err.rfind(std::string("tarvik ") + command + ": unknown option --frob\nusage: ", 0), 0u)
            << unknown.err;
    }
    // What needs no settings says so; what needs them names --home.
    EXPECT_NE(tarvik({"info", "-h"}).out.find("Needs no settings"), std::string::npos);
    EXPECT_NE(tarvik({"regenerate", "--help"}).out.find("--home DIR"), std::string::npos);
}

// A command that shows and draws no window starts without Qt: the dynamic linker names every
// library it loads, and none of them may be Qt's.
TEST(TarvikCli, InfoLoadsNoQt) {
    const rt::testing::TempDir folder;
    const std::filesystem::path loaded = folder / "loaded.txt";
    // LD_DEBUG=files makes the dynamic linker report each library it loads on error output, which
    // is sent to the file while standard output is dropped.
    const std::string command = std::string("LD_DEBUG=files ") + TARVIK_PATH + " info " + EXAMPLES_DIR +
                                "/cabinet/cabinet.json >/dev/null 2>" + loaded.string();
    EXPECT_EQ(std::system(command.c_str()), 0);
    const std::string libraries = rt::read_file_bytes(loaded);
    // Finding libc shows that the list was written at all, so an empty file cannot pass the Qt
    // check.
    EXPECT_NE(libraries.find("libc.so"), std::string::npos) << "no library list: " << libraries;
    EXPECT_EQ(libraries.find("libQt6"), std::string::npos) << libraries;
}

TEST(ConsoleReport, ShowsLinesAtOnceAndAProgressCountAtMostTwiceASecond) {
    std::ostringstream err;
    auto now = std::chrono::steady_clock::time_point();
    // The clock is injected, so the test moves time forward by hand.
    ConsoleReport console(err, [&] { return now; });
    // Paths under the first folder are shown as if they were under the second.
    console.set_path_alias("/tmp/copy_1", "/home/shop");
    // The alias replaces the path prefix and the trailing tabs are dropped, while the inner tab is
    // kept.
    console.write_line("ERROR\tScheme file not found - /tmp/copy_1/Plugins/CNC/tcn_scheme\t\t");
    // 2800 steps 1 ms apart take 2.8 s. That gives five progress lines, at 501, 1001, 1501, 2001
    // and 2501, each 500 ms after the one before, and none for the last step.
    for (int done = 1; done <= 2800; ++done) {
        now += std::chrono::milliseconds(1);
        console.progress(done, 2800);
    }
    EXPECT_EQ(err.str(),
              "ERROR\tScheme file not found - /home/shop/Plugins/CNC/tcn_scheme\n"
              "tarvik: 501 of 2800 panels\ntarvik: 1001 of 2800 panels\ntarvik: 1501 of 2800 panels\n"
              "tarvik: 2001 of 2800 panels\ntarvik: 2501 of 2800 panels\n");
    // There is no summary until an export has finished.
    EXPECT_FALSE(console.summary());
    // The values are in field order: 1 exported, 2 failed, 0 skipped, 1 work left out, 3 files. A
    // count of 1 takes the singular noun.
    console.export_finished({1, 2, 0, 1, 3});
    EXPECT_EQ(summary_text(*console.summary()),
              "1 panel exported, 2 failed, 0 skipped, 1 work left out, 3 files written");
    // Fields not named stay zero. The works-without-a-tool count is shown only when it is not
    // zero.
    console.export_finished({.exported = 6, .files_written = 8, .works_without_tool = 2});
    EXPECT_EQ(summary_text(*console.summary()),
              "6 panels exported, 0 failed, 0 skipped, 0 works left out, 2 works without a tool, 8 files written");
}

}  // namespace
}  // namespace host
