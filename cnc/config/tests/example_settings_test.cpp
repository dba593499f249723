/*
 * Copies the example settings folder into the temporary home and loads it. The test checks that
 * the tool and parameter tables load without messages or errors, give the expected drills and
 * outline tool, and write their three files back byte for byte.
 */
#include <gtest/gtest.h>

#include "cnc/config/config.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "host_folder_fixture.h"

namespace {

// The settings folder the example project exports with must load cleanly and save unchanged.
class ExampleSettings : public HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        // The examples folder is found relative to the test data folder.
        const std::filesystem::path examples = std::filesystem::path(MP_TEST_DATA) / "../../../../examples/settings";
        std::filesystem::copy(examples, home, std::filesystem::copy_options::recursive);
        GetConfig()->load_config();
    }
};

TEST_F(ExampleSettings, LoadWithoutComplaintAndSaveUnchanged) {
    const std::string ini = read(cnc_folder() / "setup_cnc.ini");
    const std::string tool_file = read(cnc_folder() / "Tools.txt");
    const std::string parameter_file = read(cnc_folder() / "Parameters.txt");

    CTools& table = tools();
    EXPECT_TRUE(table.load_messages().empty());
    table.Filtered(ttDrill, "");
    std::vector<std::string> drills;
    for (const TTool& t : table.ArrFiltered()) drills.push_back(t.tool_dimension);
    EXPECT_EQ(drills, (std::vector<std::string>{"", "5", "8", "10", "15", "35"}));
    EXPECT_EQ(table.GetToolFromIndex(GetConfig()->get_outline_Tool_Indx()).tool_name, "Mill 12");

    CParameters& parameters = global_parameters();
    EXPECT_TRUE(parameters.load_messages().empty());
    EXPECT_TRUE(parameters.errors().empty());
    // (600 - 2*37) / 32 = 526 / 32 = 16.4375, which cuts to 16, and adding 1 gives 17.
    EXPECT_DOUBLE_EQ(CalculCNC().CalcToFloat("Shelf_holes"), 17);  // (600 - 2*37) / 32, cut, + 1

    // The edited mark is set so that save_config writes; an unmarked save writes nothing.
    GetConfig()->set_was_edited(true);
    GetConfig()->save_config();
    table.save();
    parameters.save();
    EXPECT_EQ(read(cnc_folder() / "setup_cnc.ini"), ini);
    EXPECT_EQ(read(cnc_folder() / "Tools.txt"), tool_file);
    EXPECT_EQ(read(cnc_folder() / "Parameters.txt"), parameter_file);
}

}  // namespace
