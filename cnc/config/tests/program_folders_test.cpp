/*
 * Checks the program-folder helpers against the host folder set up by the HostFolderTest fixture.
 * set_program_folders derives the host, plug-ins and CNC folders, and the tests compare each as a
 * backslash path ending in a backslash. They also check the expand and collapse helpers, which
 * turn paths into the %program_CNC% or %plugins% forms and back.
 */
#include <gtest/gtest.h>

#include "cnc/config/program_folders.h"
#include "host_folder_fixture.h"

namespace {

using ProgramFolders = HostFolderTest;

TEST_F(ProgramFolders, FollowTheHostFolderWithTrailingBackslashes) {
    set_program_folders();
    std::string host = home.string();
    // The fixture's folder comes as a generic path; once its slashes are turned into backslashes
    // it matches the form the helpers return.
    std::replace(host.begin(), host.end(), '/', '\\');
    EXPECT_EQ(host_folder(), host + "\\");
    EXPECT_EQ(program_CNC_folder(), host + "\\Plugins\\CNC\\");
    EXPECT_EQ(plugins_folder(), host + "\\Plugins\\");
    // to_file_path maps a backslash program path back onto the real folder under the fixture's
    // home.
    EXPECT_EQ(to_file_path(program_CNC_folder() + "Tools\\Tools.txt"), home / "Plugins/CNC/Tools/Tools.txt");
    // After clearing, the CNC folder reads as empty again.
    clear_program_folders();
    EXPECT_EQ(program_CNC_folder(), "");
}

TEST_F(ProgramFolders, ExpandAndCollapse) {
    ::setenv("TARVIK_HOME", "C:\\Host", 1);
    set_program_folders();
    struct Case {
        std::string (*convert)(std::string_view);
        const char* path;
        const char* expected;
    };
    // Placeholders match in any letter case, both when expanding and when collapsing.
    // expand_plugins_path leaves %program_CNC% as it is. Collapsing adds a missing trailing
    // backslash, and a leading UNC pair of backslashes survives both ways.
    const Case cases[] = {
        {expand_program_path, "%program_CNC%\\Tools\\", "C:\\Host\\Plugins\\CNC\\Tools\\"},
        {expand_program_path, "%PROGRAM_cnc%\\Tools\\", "C:\\Host\\Plugins\\CNC\\Tools\\"},
        {expand_program_path, "X:\\a\\\\\\b", "X:\\a\\\\b"},  // three backslashes become two
        {expand_program_path, "\\\\nas\\share\\Tools\\", "\\\\nas\\share\\Tools\\"},
        {expand_plugins_path, "%plugins%\\sheetout\\", "C:\\Host\\Plugins\\sheetout\\"},
        {expand_plugins_path, "%program_CNC%\\x", "%program_CNC%\\x"},
        {collapse_program_path, "c:\\host\\plugins\\cnc\\Tools\\", "%program_CNC%\\Tools\\"},
        {collapse_program_path, "X:\\elsewhere", "X:\\elsewhere\\"},
        {collapse_program_path, "X:\\elsewhere\\", "X:\\elsewhere\\"},
        {collapse_program_path, "\\\\nas\\share", "\\\\nas\\share\\"},
        {collapse_plugins_path, "C:\\Host\\Plugins\\sheetout\\", "%plugins%\\sheetout\\"},
    };
    // Streaming the input path names the failing case in the report.
    for (const Case& c : cases) EXPECT_EQ(c.convert(c.path), c.expected) << c.path;
}

TEST_F(ProgramFolders, KeepANetworkHostFolder) {
    ::setenv("TARVIK_HOME", "\\\\server\\apps\\host", 1);
    set_program_folders();
    EXPECT_EQ(expand_program_path("%program_CNC%\\Tools\\"), "\\\\server\\apps\\host\\Plugins\\CNC\\Tools\\");
    EXPECT_EQ(collapse_program_path("\\\\server\\apps\\host\\Plugins\\CNC\\Tools\\"), "%program_CNC%\\Tools\\");
    // A lone pair of backslashes reduces to one, even though a pair leading a path is kept by
    // expand_program_path.
    EXPECT_EQ(reduce_backslash_pairs("\\\\"), "\\");
}

}  // namespace
