// tarvik regenerate and number: both plug-in libraries loaded as tarvik loads them, on a
// project file made here.
#include <sys/wait.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "platform/host/tarvik_cli.h"
#include "platform/runtime/tests/file_size_limit.h"
#include "platform/runtime/tests/test_files.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

// Before each test the fixture builds and saves a project. The group Cabinet holds Side, whose
// program has a drilling, a line, an arc and a curve. Door is outside any group and has an empty
// program. Every test starts from this cabinet.json in the home folder.
class TarvikWorksTest : public PluginTest {
protected:
    TarvikWorksTest() {
        start();  // the tool table of the example settings for the programs made here
        // Links to the built libraries: bandedit writes its catalogue beside the file it was
        // loaded from, which must not be the build folder.
        std::filesystem::create_directories(plugins);
        // The order of the links does not matter; only the Plugins folder they live in is passed
        // to tarvik.
        std::filesystem::create_symlink(BANDEDIT_PATH, plugins / "libbandedit.so");
        std::filesystem::create_symlink(MILLPLAN_PATH, plugins / "libmillplan.so");
        host::CEntity& cabinet = add_group("Cabinet");
        host::CEntity& side = add_panel("Side", {720, 560, 18}, {0, 0, 0}, &cabinet);
        auto program = new_cnc_program();
        // The drilling gives Side two meshes, the drawing and an empty one after it. With the
        // line, the arc and the curve that makes the 5 meshes the regenerate output reports.
        add_drill(program, {37, 32, 18}, 12);
        add_line(program, {0, 20}, {720, 20}, 8, 6);
        add_arc(program, {100, 200}, {150, 200}, 90, 6);
        add_bezier(program, 4);
        store(side, program);
        // In front of the cabinet's centre: numbered first, the cabinet (behind it) second.
        host::CEntity& door = add_panel("Door", {596, 716, 18}, {0, 0, 0.6});
        store(door, new_cnc_program());
        // With this property the empty program still gets two meshes: the "Door": 2 meshes in the
        // expected output, and 5 + 2 = 7 meshes in total.
        door.set_property("CNC.show_part_axis", "-1");
        h.save_project(project.string());
    }

    // The exit code and the two output streams of one in-process run.
    struct Run {
        int code;
        std::string out, err;
    };
    // This calls run_tarvik inside the test process with string streams. There is no child
    // process, so a failing run shows its standard error directly.
    Run tarvik(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int code = host::run_tarvik(args, out, err);
        return {code, out.str(), err.str()};
    }
    // The file is loaded into a fresh project and printed as text. Every braced identifier in
    // upper-case hex becomes {uid}, so two saves that differ only in newly made identifiers
    // compare equal.
    std::string normalized(const std::filesystem::path& file) {
        auto loaded = make_object<host::CProject>(nullptr);
        host::load_project_file(*loaded, file.string());
        static const std::regex uid("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
        std::string text = std::regex_replace(host::project_to_text(*loaded), uid, "{uid}");
        return text;
    }

    std::filesystem::path plugins = folder.home / "Plugins";
    std::filesystem::path project = folder.home / "cabinet.json";
};

TEST_F(TarvikWorksTest, RegenerateDrawsAndNumbersThePanelsAndTwiceGivesTheSameModel) {
    const auto once = folder.home / "once.json", twice = folder.home / "twice.json";
    // The output lists the meshes per panel, then the totals, then the numbering (Door first,
    // Cabinet second), then the saved path.
    Run r = tarvik({"regenerate", project.string(), "--out", once.string(), "--plugins", plugins.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out,
              "\"Side\": 5 meshes\n\"Door\": 2 meshes\n2 works blocks, 7 meshes\n#1 \"Door\"\n#2 \"Cabinet\"\nsaved " +
                  once.string() + "\n");

    auto loaded = make_object<host::CProject>(nullptr);
    host::load_project_file(*loaded, once.string());
    host::CEntity* side = loaded->find_by_name("Side");
    ASSERT_TRUE(side && side->link("CNC.linkToCncChild.works"));
    // The first child of the works block is the drilling; 34 is the vertex count of a drawn
    // drilling, the same count the mesh tests check.
    EXPECT_EQ(side->link("CNC.linkToCncChild.works")->children()[0]->state().mesh.vertices.size(), 34u);
    // The number goes on the group Cabinet; its panel Side keeps an empty numbering.
    EXPECT_EQ(loaded->find_by_name("Cabinet")->property("CNC.numbering"), "2");
    EXPECT_EQ(side->property("CNC.numbering"), "");
    // Loading the saved file must leave the project unmodified.
    EXPECT_FALSE(loaded->modified());
    loaded->clear();

    // The saved output is regenerated again. Comparing the normalized texts shows a second run
    // changes nothing except fresh identifiers.
    r = tarvik({"regenerate", once.string(), "--out", twice.string(), "--plugins", plugins.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(normalized(twice), normalized(once));
}

// A cut whose points coincide has no direction; drawn, its mesh would be NaN in the host's model
// and null in the saved project.
TEST_F(TarvikWorksTest, WorksWithoutShapeAreNotDrawn) {
    host::CEntity& shelf = add_panel("Shelf", {500, 300, 18}, {0, 0, 1.2});
    auto program = new_cnc_program();
    // This line and the arc below have the same start and end point. Only the third work, a real
    // line, may give a mesh, hence "Shelf": 1 meshes.
    add_line(program, {50, 50}, {50, 50}, 8, 6);
    add_arc(program, {100, 100}, {100, 100}, 90, 6);
    add_line(program, {0, 20}, {100, 20}, 8, 6);
    store(shelf, program);
    h.save_project(project.string());

    const auto drawn = folder.home / "drawn.json";
    const Run r = tarvik({"regenerate", project.string(), "--out", drawn.string(), "--plugins", plugins.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"Shelf\": 1 meshes\n"), std::string::npos) << r.out;
    std::ifstream in(drawn);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A NaN mesh would appear as null in the saved text, so any "null" there fails the test.
    EXPECT_EQ(saved.find("null"), std::string::npos);
}

TEST_F(TarvikWorksTest, NumberListsTheNumberedEntitiesAndSavesNothing) {
    // The text is taken before the run so the file can be compared afterwards.
    const std::string before = normalized(project);
    Run r = tarvik({"number", project.string(), "--plugins", plugins.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "#1 \"Door\"\n#2 \"Cabinet\"\n");
    // number only prints; the project file must be unchanged.
    EXPECT_EQ(normalized(project), before);
}

// A plug-in's hook that fails is no part of a command that succeeded: it is told and the
// command fails, though its work is done.
TEST_F(TarvikWorksTest, AFailingHookIsToldAndFailsTheCommand) {
    // The test plug-in is loaded next to the two real ones. The environment variable set next
    // makes its selection hook refuse.
    std::filesystem::create_symlink(TEST_PLUGIN_PATH, plugins / "libprobe.so");
    const rt::testing::ScopedEnv refusing("TARVIK_PROBE_REFUSES_SELECTIONS", "1");
    Run r = tarvik({"number", project.string(), "--plugins", plugins.string()});
    // The numbering is still printed in full, yet the exit code is 1 because the hook failed.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "#1 \"Door\"\n#2 \"Cabinet\"\n");
    EXPECT_NE(r.err.find("tarvik: after_selection_change: selection refused\n"), std::string::npos) << r.err;
}

// The program ends its process once the plug-ins are done, without unloading them: the output
// must still be whole (standard output into a file is buffered to the end), the plug-ins' done
// must have run, and a failure in it must still fail the command.
TEST_F(TarvikWorksTest, TheProgramEndsWithItsOutputWholeAndThePluginsDone) {
    std::filesystem::create_symlink(TEST_PLUGIN_PATH, plugins / "libprobe.so");
    const auto out = folder.home / "out.txt", err = folder.home / "err.txt";
    // This runs tarvik in a separate process through the shell, with both streams sent to files.
    // The result is the exit status, or -1 when the process did not end normally, for example on a
    // signal.
    const auto run = [&](const std::string& command) {
        const int status = std::system((std::string(TARVIK_PATH) + " " + command + " --plugins " + plugins.string() +
                                        " >" + out.string() + " 2>" + err.string())
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const auto saved = folder.home / "saved.json";
    struct Case {
        std::string command;
        bool done_fails;
        int code;
        std::string out, err;
    };
    // Each case names a command, whether the probe's done must fail, and the exit code and exact
    // file contents expected.
    const Case cases[] = {
        {"number " + project.string(), false, 0, "#1 \"Door\"\n#2 \"Cabinet\"\n", ""},
        {"number " + project.string(), true, 1, "#1 \"Door\"\n#2 \"Cabinet\"\n", "tarvik: done: cannot let go\n"},
        {"regenerate " + project.string() + " --out " + saved.string(), false, 0,
         "\"Side\": 5 meshes\n\"Door\": 2 meshes\n2 works blocks, 7 meshes\n#1 \"Door\"\n#2 \"Cabinet\"\nsaved " +
             saved.string() + "\n",
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The variable is set to 1 only for the case whose done must fail; the other cases give it
        // no value.
        const rt::testing::ScopedEnv failing("TARVIK_PROBE_FAILS_DONE",
                                             c.done_fails ? std::optional<std::string>("1") : std::nullopt);
        // Because tarvik ends without unloading the plug-ins, the exit code must still carry
        // done's failure.
        EXPECT_EQ(run(c.command), c.code);
        EXPECT_EQ(rt::read_file_bytes(out), c.out);
        EXPECT_EQ(rt::read_file_bytes(err), c.err);
    }
    const auto in_process = folder.home / "in_process.json";
    ASSERT_EQ(tarvik({"regenerate", project.string(), "--out", in_process.string(), "--plugins", plugins.string()}).code,
              0);
    // A save made by the separate process must match one made in process, apart from identifiers.
    EXPECT_EQ(normalized(saved), normalized(in_process));
}

TEST_F(TarvikWorksTest, HomeNamesTheSettingsAndTheirProblemsAreTold) {
    // TARVIK_HOME is cleared so the --home option alone decides where the settings are looked for.
    const rt::testing::ScopedEnv no_home("TARVIK_HOME", std::nullopt);
    Run r = tarvik({"regenerate", project.string(), "--plugins", plugins.string(), "--home",
                    (folder.home / "nowhere").string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no CNC settings in " + (folder.home / "nowhere/Plugins/CNC").string()), std::string::npos)
        << r.err;

    // Without the tool table the command still succeeds with code 0; millplan only reports the
    // missing file on standard error.
    std::filesystem::remove(folder.home / "Plugins" / "CNC" / "Tools.txt");
    r = tarvik({"number", project.string(), "--plugins", plugins.string(), "--home", folder.home.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("millplan: Tool table not found - " + (folder.home / "Plugins/CNC/Tools.txt").string()),
              std::string::npos)
        << r.err;
}

TEST_F(TarvikWorksTest, ASaveInPlaceThatFailsLeavesTheProjectAsItWas) {
    const std::string before = rt::read_file_bytes(project);
    Run r;
    {
        // Any write beyond the original size fails. Regenerate without --out saves over the
        // project, and the drawn works make the file larger, so the save cannot complete.
        const rt::testing::ScopedFileSizeLimit disk_full(before.size());  // the drawn works make it bigger
        r = tarvik({"regenerate", project.string(), "--plugins", plugins.string()});
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("Cannot write file \"" + project.string() +
                         "\": File too large (the file was left as it was)"),
              std::string::npos)
        << r.err;
    // The failed save must leave the original bytes untouched.
    EXPECT_EQ(rt::read_file_bytes(project), before);
}

TEST_F(TarvikWorksTest, ReportsWhatItCannotDo) {
    // Exit code 2 covers wrong command lines: missing or extra arguments, an option without a
    // value, or --out given to number. Code 1 covers runs that fail, such as a missing project or
    // a plug-ins folder with no plug-ins, whose message includes "Refresh selected".
    const std::tuple<std::vector<std::string>, int, const char*> cases[] = {
        {{"regenerate"}, 2, "usage: tarvik regenerate PROJECT"},
        {{"number", "a.json", "b.json"}, 2, "usage: tarvik number PROJECT"},
        {{"regenerate", "p.json", "--out"}, 2, "--out needs a value"},
        {{"number", project.string(), "--out", "x.json"}, 2, "usage: tarvik number"},
        {{"regenerate", (folder.home / "missing.json").string()}, 1, "missing.json"},
        {{"number", project.string(), "--plugins", (folder.home / "nothing").string()}, 1, "Refresh selected"},
    };
    for (const auto& [args, code, message] : cases) {
        Run r = tarvik(args);
        EXPECT_EQ(r.code, code) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace plugin_test
