// tarvik export: both plug-in libraries loaded as tarvik loads them, on the example cabinet.
#include <gmock/gmock.h>

#include <sys/wait.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "platform/host/tarvik_cli.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/tests/file_size_limit.h"
#include "platform/runtime/tests/test_files.h"
#include "platform/runtime/text_encoding.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

using ::testing::AllOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

namespace fs = std::filesystem;

// Every file below the folder with its bytes, to see that nothing changed.
std::map<fs::path, std::string> snapshot(const fs::path& folder) {
    std::map<fs::path, std::string> files;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
         it.increment(error))
        if (it->is_regular_file()) files[it->path()] = rt::read_file_bytes(it->path());
    return files;
}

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
    Run tarvik(std::vector<std::string> args, const fs::path& home = {}, const std::string& project_file = {}) {
        args.insert(args.begin(), {"export", project_file.empty() ? project : project_file});
        const fs::path settings = home.empty() ? folder.home : home;
        args.insert(args.end(), {"--home", settings.string(), "--plugins", plugins.string()});
        std::ostringstream out, err;
        const int code = host::run_tarvik(args, out, err);
        return {code, out.str(), err.str()};
    }

    // A copy of the example settings in a host folder of its own, changed by `change` (given its
    // Plugins/CNC folder).
    fs::path settings_home(const std::string& name, const std::function<void(const fs::path&)>& change) {
        const fs::path home = folder.home / "homes" / name;
        fs::create_directories(home / "Plugins");
        fs::copy(folder.home / "Plugins" / "CNC", home / "Plugins" / "CNC", fs::copy_options::recursive);
        change(home / "Plugins" / "CNC");
        return home;
    }

    // The example project with one entity changed.
    std::string changed_project(const std::string& name, const std::function<void(host::CEntity&)>& change) {
        auto p = make_object<host::CProject>(nullptr);
        host::load_project_file(*p, project);
        change(*p->find_by_name(name));
        const std::string file = (folder.home / ("project_" + rt::int_to_str(++projects) + ".json")).string();
        host::save_project_file(*p, file);
        return file;
    }

    ExampleHostFolder folder;
    fs::path plugins = folder.home / "Plugins";
    fs::path ini = folder.home / "Plugins" / "CNC" / "setup_cnc.ini";
    fs::path out = folder.home / "out";
    std::string project = std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json";
    int projects = 0;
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
    EXPECT_EQ(lines[8], "6 panels exported, 0 failed, 1 skipped, 0 works left out, 8 files written");
    // Every line of the message list reached standard error as it came.
    EXPECT_THAT(tcn.err, HasSubstr("OK\tPart name - 'Door'\tPart filename - 01_Door_Door_C0FFEE.tcn"));
    EXPECT_THAT(tcn.err, EndsWith("Export selected - COMPLETED\t\xCE\xA3 pcs - 7\n"));
    EXPECT_EQ(rt::read_file_bytes(ini), settings);
    EXPECT_EQ(std::getenv("TARVIK_HOME"), folder.home.string());

    // A second run lists only what it writes; without --key the settings' exporter (DXF) holds.
    const Run dxf = tarvik({"--out", out.string()});
    ASSERT_EQ(dxf.code, 0) << dxf.err;
    EXPECT_THAT(dxf.out, AllOf(HasSubstr("01_Door_Door_C0FFEE.dxf\n"), Not(HasSubstr(".tcn")),
                               HasSubstr("_CNC_REPORT_.csv\n"), EndsWith(", 7 files written\n")));
}

TEST_F(TarvikExportTest, WithoutEitherPlugInNothingIsExportedAndThatIsTold) {
    fs::remove(plugins / "libbandedit.so");
    Run r = tarvik({"--out", out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("millplan: Plugin \"bandedit\" not exist."));
    EXPECT_FALSE(fs::exists(out));

    fs::remove(plugins / "libmillplan.so");
    r = tarvik({"--out", out.string()});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("no loaded plug-in offers \"Export selected\""));
    EXPECT_FALSE(fs::exists(out));
}

// Each broken input: the message, exit status 1, and nothing else changed: no machine file
// written, the settings folder and the project as they were.
TEST_F(TarvikExportTest, WhatCannotBeExportedIsToldAndFailsTheRun) {
    const fs::path blocked = folder.home / "blocked";
    rt::write_file_bytes(blocked, "a file where the export folder should be");
    // The report, a list of the project's parts, is written whenever the export itself could run.
    struct Case {
        std::string name;
        fs::path home;
        std::vector<std::string> args;
        std::string message;
        bool report = false;
        std::string project_file = {};
    };
    const Case cases[] = {
        {"out folder that cannot be made", {}, {"--out", (blocked / "sub").string()}, "Error create export path - "},
        {"unknown key", {}, {"--key", "zzz"}, "no exporter for the key \"zzz\" (known: bmp, bpp, dxf, "},
        {"pgmx without its converter", {}, {"--key", "pgmx"}, "PGMX - the converter could not be started", true},
        {"missing scheme",
         settings_home("no scheme", [](const fs::path& cnc) { fs::remove(cnc / "ExportSchemes" / "tcn_scheme"); }),
         {"--key", "tcn"},
         "Scheme file not found - " + (folder.home / "homes/no scheme/Plugins/CNC/ExportSchemes/tcn_scheme").string(),
         true},
        {"garbage scheme",
         settings_home("garbage scheme",
                       [](const fs::path& cnc) {
                           rt::write_file_bytes(cnc / "ExportSchemes" / "tcn_scheme", "\x89PNG\r\n\x1A\n");
                       }),
         {"--key", "tcn"}, "tcn_scheme holds none of the format's keys: it is no scheme file (line 1 is no INI line)",
         true},
        {"missing tool table", settings_home("no tools", [](const fs::path& cnc) { fs::remove(cnc / "Tools.txt"); }),
         {}, "Tool table not found - " + (folder.home / "homes/no tools/Plugins/CNC/Tools.txt").string()},
        {"garbage settings",
         settings_home("garbage settings",
                       [](const fs::path& cnc) { rt::write_file_bytes(cnc / "setup_cnc.ini", "{\"json\": 1}\n"); }),
         {}, "setup_cnc.ini holds no section [Config]: it is no settings file"},
        {"garbage program", {}, {"--key", "tcn"}, "ERROR\tPart name - 'Door'\tThe stored CNC program cannot be read: ",
         true, changed_project("Door", [](host::CEntity& e) { e.set_property("CNC.VER_0003", "<cnc><unclosed"); })},
        {"side out of range", {}, {"--key", "tcn"},
         "ERROR\tPart name - 'Door'\tThe stored CNC program cannot be read: The <side> 7 of <drill> \"Cup\" is "
         "outside 0 to 5",
         true, changed_project("Door", [](host::CEntity& e) {
             e.set_property("CNC.VER_0003",
                            "<?xml version=\"1.0\"?><cnc><fileVersion>6</fileVersion><drill name=\"Cup\">"
                            "<side>7</side></drill></cnc>");
         })},
    };
    const rt::testing::ScopedEnv no_converter("PATH", "/usr/bin:/bin");
    const auto project_before = rt::read_file_bytes(project);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        const fs::path home = c.home.empty() ? folder.home : c.home;
        const auto settings_before = snapshot(home / "Plugins" / "CNC");
        std::vector<std::string> args = c.args;
        if (std::find(args.begin(), args.end(), "--out") == args.end())
            args.insert(args.end(), {"--out", out.string()});
        const Run r = tarvik(args, home, c.project_file);
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_THAT(r.err, HasSubstr(c.message));
        EXPECT_EQ(snapshot(home / "Plugins" / "CNC"), settings_before);
        EXPECT_EQ(rt::read_file_bytes(project), project_before);
        if (c.name == "garbage program" || c.name == "side out of range") {
            // The other panels are exported; the door's files are not.
            EXPECT_THAT(r.out, HasSubstr("5 panels exported, 1 failed, 1 skipped"));
            EXPECT_TRUE(fs::exists(out / "CAB-600/18/Oak 18/02_Cabinet 600_Top_C0FFEE.tcn"));
            EXPECT_FALSE(fs::exists(out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn"));
        } else {
            EXPECT_EQ(snapshot(out).size(), c.report ? 1u : 0u);
        }
    }
}

TEST_F(TarvikExportTest, AReportThatCannotBeWrittenFailsTheRunAndSaysWhy) {
    fs::create_directories(out / "CAB-600" / "_CNC_REPORT_.csv");  // a folder where the report goes
    const Run r = tarvik({"--out", out.string(), "--key", "tcn"});
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, AllOf(HasSubstr("The report was not written: "), HasSubstr("_CNC_REPORT_.csv"),
                             EndsWith("tarvik: the report could not be written\n")));
    EXPECT_THAT(r.out, HasSubstr("6 panels exported, 0 failed"));
    EXPECT_TRUE(fs::exists(out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn"));
}

// A setting naming a path the file system cannot hold is a settings error: told once with its
// key and the settings file, before any panel is drawn or written, in the program's words.
TEST_F(TarvikExportTest, APathTooLongForTheFileSystemIsASettingsError) {
    // The settings file keeps 2047 characters of a value: still a name longer than any folder's.
    const std::string long_folder = "%program_CNC%\\" + std::string(5000, 'f') + "\\";
    const std::pair<std::string, std::string> settings[] = {
        {"dir_tools", long_folder},          {"dir_parameters", long_folder},
        {"dir_ExportSchemes", long_folder},  {"dir_templates", long_folder},
        {"dir_export_report", long_folder},  {"file_tools", std::string(300, 't') + ".txt"},
    };
    for (const auto& [key, value] : settings) {
        SCOPED_TRACE(key);
        const fs::path home = settings_home(key, [&, &key = key, &value = value](const fs::path& cnc) {
            rt::IniFile(cnc / "setup_cnc.ini").write_string("Config", key, value);
        });
        const Run r = tarvik({"--out", out.string(), "--key", "tcn"}, home);
        EXPECT_EQ(r.code, 1) << r.err;
        const std::string told = (home / "Plugins/CNC/setup_cnc.ini").string() + ", line ";
        const std::size_t at = r.err.find(told);
        ASSERT_NE(at, std::string::npos) << r.err;
        const std::size_t named = r.err.find(key + " names a path too long for the file system", at);
        ASSERT_NE(named, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(key + " names", named + 1), std::string::npos) << "told twice";
        EXPECT_THAT(r.err, AllOf(Not(HasSubstr("filesystem error")), Not(HasSubstr("cannot be drawn")),
                                 Not(HasSubstr("not found"))));
        EXPECT_FALSE(fs::exists(out));
    }
}

// A settings file that starts with the UTF-8 mark but is no UTF-8 reads in the code page; the
// run's copy, saved with --key and --out, must read back the same and not as UTF-16.
TEST_F(TarvikExportTest, ASettingsFileWithAMarkBeforeBytesThatAreNoUtf8ExportsWithKeyAndOut) {
    const fs::path home = settings_home("mark", [](const fs::path& cnc) {
        const fs::path file = cnc / "setup_cnc.ini";
        rt::write_file_bytes(file, "\xEF\xBB\xBF\xFF\xFE;\r\n" + rt::read_file_bytes(file));
    });
    const auto settings = snapshot(home);
    const Run r = tarvik({"--out", out.string(), "--key", "tcn"}, home);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_THAT(r.out, EndsWith("6 panels exported, 0 failed, 1 skipped, 0 works left out, 8 files written\n"));
    EXPECT_TRUE(fs::exists(out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn"));
    EXPECT_EQ(snapshot(home), settings);
}

TEST_F(TarvikExportTest, AFullDiskFailsThePanelAndLeavesItsEarlierFile) {
    ASSERT_EQ(tarvik({"--out", out.string(), "--key", "tcn"}).code, 0);
    const auto earlier = snapshot(out);
    const fs::path door = out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn";
    ASSERT_GT(earlier.at(door).size(), 4000u);
    Run r;
    {
        // Room for the settings and the smaller programs (written again as they were), not the door's.
        const rt::testing::ScopedFileSizeLimit disk_full(4000);
        r = tarvik({"--out", out.string(), "--key", "tcn"});
    }
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("ERROR\tPart name - 'Door'\tThe export failed: Cannot write file \"" + door.string() +
                                 "\": File too large (the file was left as it was)"));
    EXPECT_THAT(r.out, HasSubstr("5 panels exported, 1 failed"));
    EXPECT_EQ(snapshot(out), earlier);
}

TEST_F(TarvikExportTest, NamesThatWouldMergeStayApart) {
    // Two panels of one name with different programs, and out folders the code page cannot hold.
    const std::string file = changed_project("Shelf", [](host::CEntity& e) { e.edit_state().name = "Bottom"; });
    const Run japanese = tarvik({"--out", (out / "\xE6\x97\xA5\xE6\x9C\xAC").string(), "--key", "tcn"}, {}, file);
    const Run chinese = tarvik({"--out", (out / "\xE4\xB8\xAD\xE6\x96\x87").string(), "--key", "tcn"}, {}, file);
    ASSERT_EQ(japanese.code, 0) << japanese.err;
    ASSERT_EQ(chinese.code, 0) << chinese.err;
    const fs::path oak = out / "\xE6\x97\xA5\xE6\x9C\xAC" / "CAB-600/18/Oak 18";
    EXPECT_TRUE(fs::exists(oak / "02_Cabinet 600_Bottom_C0FFEE.tcn"));
    EXPECT_TRUE(fs::exists(oak / "02_Cabinet 600_Bottom_C0FFEE1.tcn"));
    EXPECT_THAT(japanese.err, HasSubstr("The name 02_Cabinet 600_Bottom_C0FFEE.tcn is taken by another panel of this "
                                        "run; this one went to 02_Cabinet 600_Bottom_C0FFEE1.tcn"));
    EXPECT_TRUE(fs::exists(out / "\xE4\xB8\xAD\xE6\x96\x87" / "CAB-600/18/Oak 18/02_Cabinet 600_Bottom_C0FFEE1.tcn"));
}

// Tag values are safe one by one; side by side in a template they could make "..". A project
// comes from customers: no name it holds may move a file out of the export folder.
TEST_F(TarvikExportTest, NamesFromTheProjectNeverLeaveTheExportFolder) {
    const fs::path base = folder.home / "base";
    const fs::path run_out = base / "sub" / "out";
    const std::string pair = "[TRVKProject.Tag][TRVKProject.Customer]";
    struct Case {
        std::string name, tag, customer;
        std::vector<std::pair<std::string, std::string>> settings;
        std::string message;
        bool machine_files = false;  // the panels are exported, only the report is refused
    };
    const std::string dots = "\"..\" is no name of a folder";
    const Case cases[] = {
        {"dot and dot", ".", ".", {{"complement_export_directory", "\\" + pair + "\\"}}, dots},
        {"twice", ".", ".", {{"complement_export_directory", "\\" + pair + "\\" + pair + "\\"}}, dots},
        {"one dot", ".", "", {{"complement_export_directory", "\\" + pair + "\\"}}, "\".\" is no name of a folder"},
        {"file name",
         ".",
         ".",
         {{"complement_export_directory", "\\[TRVKPart.Thicknes]\\"},
          {"filename_assemblyTAGS", pair + "\\[TRVKPart.Name]"}},
         dots},
        {"drive", "C", ":", {{"complement_export_directory", "\\" + pair + "\\"}}, "\"C:\" names a drive"},
        {"report",
         ".",
         ".",
         {{"complement_export_directory", "\\[TRVKPart.Thicknes]\\"},
          {"complement_export_report_directory", "\\" + pair + "\\_CNC_REPORT_.csv"}},
         "The report was not written: the names made from the settings' templates, \"\\..\\_CNC_REPORT_.csv\", "
         "would leave the export folder",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(base);
        const fs::path home = settings_home(c.name, [&](const fs::path& cnc) {
            rt::IniFile ini(cnc / "setup_cnc.ini");
            for (const auto& [key, value] : c.settings) ini.write_string("Config", key, value);
        });
        auto p = make_object<host::CProject>(nullptr);
        host::load_project_file(*p, project);
        p->info().tag = c.tag;
        p->info().customer = c.customer;
        const std::string file = (folder.home / (c.name + ".json")).string();
        host::save_project_file(*p, file);

        const Run r = tarvik({"--out", run_out.string(), "--key", "tcn"}, home, file);
        EXPECT_THAT(r.err, HasSubstr(c.message));
        // A report that was not written fails no panel, but the run.
        EXPECT_EQ(r.code, 1) << r.out;
        int machine_files = 0;
        for (const auto& [written, bytes] : snapshot(base)) {
            EXPECT_THAT(written.string(), ::testing::StartsWith(run_out.string() + "/")) << "written outside --out";
            machine_files += written.extension() == ".tcn";
        }
        EXPECT_EQ(machine_files, c.machine_files ? 7 : 0) << r.out;
    }
}

// The door's program made of the given works.
std::string door_program(const std::string& works) {
    return "<?xml version=\"1.0\"?><cnc><fileVersion>6</fileVersion><export>true</export>" + works + "</cnc>";
}

std::string door_drilling(const std::string& name, int tool, const std::string& x) {
    return "<drill name=\"" + name + "\"><side>0</side><tool><indx>" + rt::int_to_str(tool) +
           "</indx><kind>1</kind></tool><depth expression=\"12\"/><center><x expression=\"" + x +
           "\"/><y expression=\"50\"/><z expression=\"LPZ\"/></center><diameter expression=\"8\"/></drill>";
}

// A drilling with no tool chosen ("Undefined") is written as its format writes it; where the
// format names the tool of a drilling, a warning names the work, its panel stays exported and
// the summary counts the work: the line, the panel and the summary agree.
TEST_F(TarvikExportTest, AWorkWithoutAToolIsToldWhereTheFormatNamesTools) {
    const std::string file = changed_project("Door", [](host::CEntity& e) {
        e.set_property("CNC.VER_0003", door_program(door_drilling("Loose", -1, "100")));
    });
    const rt::testing::ScopedEnv converter_path(
        "PATH", fs::path(PGMX_CONVERTER_STUB).parent_path().string() + ":" + std::getenv("PATH"));
    const std::pair<std::string, bool> keys[] = {{"hop", true},  {"f4g", true}, {"mpr", true},  {"bpp", true},
                                                 {"xcs", true},  {"pgmx", true}, {"fmc", true}, {"tcn", false},
                                                 {"tlf", false}, {"dxf", false}, {"xml", false}};
    for (const auto& [key, told] : keys) {
        SCOPED_TRACE(key);
        fs::remove_all(out);
        const Run r = tarvik({"--out", out.string(), "--key", key}, {}, file);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_TRUE(fs::exists(out / ("CAB-600/18/Oak 18/01_Door_Door_C0FFEE." + key)));
        EXPECT_THAT(r.out, HasSubstr("6 panels exported, 0 failed"));
        const std::string line = "WARNING\t" + rt::upper_case(key) +
                                 " - no tool chosen (\"Undefined\"): the file names no tool for this work\t"
                                 "Plate name - Door\tMachining name - Loose\n";
        EXPECT_THAT(r.err, Not(HasSubstr("ERROR")));
        EXPECT_THAT(r.err, HasSubstr("OK\tPart name - 'Door'"));
        if (told) {
            EXPECT_THAT(r.err, HasSubstr(line));
            EXPECT_THAT(r.out, HasSubstr(" 0 works left out, 1 work without a tool, "));
        } else {
            EXPECT_THAT(r.err, Not(HasSubstr("no tool chosen")));
            EXPECT_THAT(r.out, Not(HasSubstr("without a tool")));
        }
    }
}

// Position X 1e308 on a 720 mm door: the door fails, named with its work, and the others export.
TEST_F(TarvikExportTest, AWorkBeyondTheLargestPlateFailsItsPanel) {
    const std::string file = changed_project("Door", [](host::CEntity& e) {
        e.set_property("CNC.VER_0003", door_program(door_drilling("Far", 2, "1e308")));
    });
    const Run r = tarvik({"--out", out.string(), "--key", "hop"}, {}, file);
    EXPECT_EQ(r.code, 1);
    EXPECT_THAT(r.err, HasSubstr("ERROR\tPart name - 'Door'\tThe export failed: the work \"Far\" cannot be machined: "
                                 "its position x is 1E308 mm, beyond the 100000 mm of the largest plate"));
    EXPECT_THAT(r.out, HasSubstr("5 panels exported, 1 failed"));
    EXPECT_FALSE(fs::exists(out / "CAB-600/18/Oak 18/01_Door_Door_C0FFEE.hop"));
    EXPECT_TRUE(fs::exists(out / "CAB-600/18/Oak 18/02_Cabinet 600_Top_C0FFEE.hop"));
}

// A NUL in a folder template: the system would read the path up to the NUL, the export folder's
// parent, and numbering would ask about that folder for ever. The run is refused before it writes
// and ends; tarvik runs as a program of its own, under a time limit.
TEST_F(TarvikExportTest, ANulInAFolderTemplateIsRefusedAndTheRunEnds) {
    using namespace std::string_literals;
    const fs::path home = settings_home("nul", [](const fs::path& cnc) {
        std::string settings = rt::read_file_bytes(cnc / "setup_cnc.ini");
        const std::string complement = "complement_export_directory=";
        const std::size_t at = settings.find(complement) + complement.size();
        settings.replace(at, settings.find('\r', at) - at, "\\[TRVKProject.Tag]\\..\0x\\"s);
        const std::string numbering = "add_number_to_file_end=0";
        settings.replace(settings.find(numbering), numbering.size(), "add_number_to_file_end=1");
        rt::write_file_bytes(cnc / "setup_cnc.ini", settings);
    });
    const fs::path err = folder.home / "nul.err";
    const std::string command = "timeout 60 " + std::string(TARVIK_PATH) + " export '" + project + "' --home '" +
                                home.string() + "' --plugins '" + plugins.string() + "' --out '" + out.string() +
                                "' --key tcn >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "124 is the time limit";
    EXPECT_THAT(rt::read_file_bytes(err),
                HasSubstr((home / "Plugins/CNC/setup_cnc.ini").string() +
                          ", line 19: complement_export_directory holds the control character <0x00>, which no folder "
                          "or file name may hold"));
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(fs::exists(out.parent_path() / "CAB-600"));
}

TEST_F(TarvikExportTest, HelpAndUnknownOptions) {
    std::ostringstream out_text, err_text;
    EXPECT_EQ(host::run_tarvik({"export", "--help"}, out_text, err_text), 0);
    EXPECT_THAT(out_text.str(), AllOf(HasSubstr("usage: tarvik export PROJECT"), HasSubstr("Exit status: 0")));
    const Run r = tarvik({"--outt", out.string()});
    EXPECT_EQ(r.code, 2);
    EXPECT_THAT(r.err, HasSubstr("tarvik export: unknown option --outt"));
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace plugin_test
