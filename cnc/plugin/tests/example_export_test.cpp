// The main road: the example cabinet opened in the stand-in host, its panels selected and
// "Export selected" clicked; then what the other buttons and the services to other plug-ins do.
#include <gmock/gmock.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "cnc/config/config.h"
#include "platform/runtime/ini_file.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Reads the whole file as raw bytes, so CR LF endings and a leading byte-order mark reach the
// assertions unchanged. A missing file gives an empty string.
std::string file_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ExampleExportTest : public PluginTest {
protected:
    // The example project with the exports going to a folder of the test, in the key's format.
    void open_example(const std::string& key = "TCN") {
        // The settings are written before start(), so the plug-in's start-up already reads this
        // format and these output folders.
        rt::IniFile ini(folder.home / "Plugins" / "CNC" / "setup_cnc.ini");
        ini.write_string("Config", "export_all_to_ext", key);
        ini.write_string("Config", "export_main_directory", out.string() + "/");
        ini.write_string("Config", "export_report_main_directory", out.string() + "/");
        h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
        start();
    }
    host::CEntity& entity(const char* name) { return *h.project().find_by_name(name); }
    HRESULT click(const char* hint) { return h.click(*h.toolbar().find_by_hint(hint)); }
    // Pointers are returned in selection order, so comparing two results checks order as well as
    // membership.
    std::vector<host::CEntity*> selected() {
        std::vector<host::CEntity*> out;
        for (const auto& e : h.project().selection().entities()) out.push_back(e.get());
        return out;
    }
    // Paths are relative to the output folder, use forward slashes and are sorted. This keeps the
    // expected list independent of directory iteration order and the platform's separator.
    std::vector<std::string> written() {
        std::vector<std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(out))
            if (e.is_regular_file()) files.push_back(fs::relative(e.path(), out).generic_string());
        std::sort(files.begin(), files.end());
        return files;
    }

    fs::path out = folder.home / "out";
};

TEST_F(ExampleExportTest, ExportWritesOneFilePerPanelAndSideWithTheReportAndPutsTheHostBack) {
    open_example();
    // The group first: the selection order must survive the panels' renumbering.
    h.select({&entity("Door"), &entity("Cabinet 600")});
    const auto before = selected();
    // Both starting states are tried. This catches an export that leaves the project modified as
    // well as one that clears a flag that was already set.
    for (bool modified : {false, true}) {
        // Each pass starts from an empty folder, so written() afterwards sees only the second
        // pass's files.
        fs::remove_all(out);
        h.project().set_modified(modified);
        ASSERT_EQ(click("Export selected"), S_OK);
        EXPECT_EQ(h.project().modified(), modified);
        EXPECT_EQ(selected(), before);
    }
    // Exports read inherited drillings only inside their own run; afterwards the switch must be
    // off again.
    EXPECT_FALSE(GetConfig()->get_aktualizuj_dziedziczenia());

    const std::string folder_name = "CAB-600/18/Oak 18/";
    // Seven program files plus the report. The door has an extra _R file, the group's five panels
    // carry 02 after the door's 01, and the report sits one folder above the thickness and
    // material folders.
    EXPECT_THAT(written(), ElementsAre("CAB-600/18/Oak 18/01_Door_Door_C0FFEE.tcn",
                                       "CAB-600/18/Oak 18/01_Door_Door_C0FFEE_R.tcn",
                                       "CAB-600/18/Oak 18/02_Cabinet 600_Bottom_C0FFEE.tcn",
                                       "CAB-600/18/Oak 18/02_Cabinet 600_Shelf_C0FFEE.tcn",
                                       "CAB-600/18/Oak 18/02_Cabinet 600_Side left_C0FFEE.tcn",
                                       "CAB-600/18/Oak 18/02_Cabinet 600_Side right_C0FFEE.tcn",
                                       "CAB-600/18/Oak 18/02_Cabinet 600_Top_C0FFEE.tcn", "CAB-600/_CNC_REPORT_.csv"));

    // The door's face carries its paths, its reverse file the hinge cups.
    const std::string door = file_text(out / folder_name / "01_Door_Door_C0FFEE.tcn");
    EXPECT_THAT(door, HasSubstr("$=Door"));
    EXPECT_THAT(door, HasSubstr("::UNm DL=596 DH=716 DS=18"));
    EXPECT_THAT(door, HasSubstr("W#2104{ ::WTa"));  // an arc of the handle
    const std::string reverse = file_text(out / folder_name / "01_Door_Door_C0FFEE_R.tcn");
    EXPECT_THAT(reverse, HasSubstr("#1002=35"));
    EXPECT_THAT(reverse, Not(HasSubstr("::WTa")));

    // One report line per part of the whole project, the back without a program too: BOM, CR LF.
    const std::string report = file_text(out / "CAB-600/_CNC_REPORT_.csv");
    // The report opens with the left side's line, not the door's, so its line order is not the
    // selection order.
    EXPECT_THAT(report, StartsWith("\xEF\xBB\xBFSide left;560;720;18;1;"));
    EXPECT_THAT(report, HasSubstr("\r\nDoor;716;596;18;1;"));
    EXPECT_THAT(report, HasSubstr("\r\nBack;700;580;8;1;"));
    // Equal counts of LF and CR mean no line ends in a bare LF. Seven lines match the six exported
    // panels plus the back.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 7);
    EXPECT_EQ(std::count(report.begin(), report.end(), '\r'), 7);

    // The message list of the last run: a line per file, then the end of the run.
    const rt::UiRecord& list = ui->records().back();
    EXPECT_EQ(list.caption, "Informations");
    EXPECT_THAT(list.text, HasSubstr("01_Door_Door_C0FFEE_R.tcn"));
    EXPECT_THAT(list.text, HasSubstr("02_Cabinet 600_Top_C0FFEE.tcn"));
    EXPECT_THAT(list.text, HasSubstr("Export selected - COMPLETED"));
}

// What a machine cannot read: a value that could not be computed ("NAN", "INF"), or a value left
// empty where the format needs a number: "key=" with nothing after it, or an empty argument.
// Comment lines (";") and the values the formats leave empty on purpose (no angle for a
// drilling from above, the tool's own feed, an empty comment or customer) are no numbers.
std::vector<std::string> unreadable_numbers(const std::string& key, const std::string& text) {
    // NAN or INF counts only as a whole word, so longer words that merely contain those letters
    // are not flagged.
    static const std::regex not_a_number("(^|[^A-Za-z])(NAN|INF)([^A-Za-z]|$)");
    // Group 2 is the key. The lookahead leaves the following separator unconsumed, so in "A= B="
    // both empty keys are found.
    static const std::regex empty_value("(^|[\\s{;,(])([A-Za-z_#][A-Za-z0-9_#.]*)=(?=[\\s,;)}]|$)");
    // Catches an empty first, middle or last argument, such as "(,", ",," or ", )".
    static const std::regex empty_argument("(\\(\\s*,|,\\s*,|,\\s*\\))");
    static const std::set<std::string> meant_empty = {"ANGLE", "F", "KOM", "CUSTOMER"};
    std::vector<std::string> found;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (std::regex_search(line, not_a_number)) found.push_back(line);
        // xml and dxf files and comment lines are checked only for NAN and INF; the two emptiness
        // checks skip them.
        if (key == "xml" || key == "dxf" || line.rfind(';', 0) == 0) continue;
        for (auto m = std::sregex_iterator(line.begin(), line.end(), empty_value); m != std::sregex_iterator(); ++m)
            if (!meant_empty.count((*m)[2])) found.push_back(line);
        if (std::regex_search(line, empty_argument)) found.push_back(line);
    }
    return found;
}

// The converter stub's folder is put first on PATH so that the pgmx export finds it by bare name.
// The old PATH is restored after the loop.
TEST_F(ExampleExportTest, EveryFormatWritesEveryPanelAndOnlyNumbersAMachineCanRead) {
    // The example names the pgmx converter without a folder.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (fs::path(PGMX_CONVERTER_STUB).parent_path().string() + ":" + path).c_str(), 1);
    open_example();
    h.select({&entity("Door"), &entity("Cabinet 600")});
    // Each format is switched in only by rewriting the settings file; nothing is restarted between
    // clicks.
    for (const std::string key : {"tcn", "dxf", "xcs", "pgmx", "hop", "bpp", "mpr", "tlf", "fmc", "f4g", "xml"}) {
        fs::remove_all(out);
        rt::IniFile(folder.home / "Plugins" / "CNC" / "setup_cnc.ini").write_string("Config", "export_all_to_ext", key);
        ASSERT_EQ(click("Export selected"), S_OK) << key;
        const std::vector<std::string> files = written();
        // Six panels, the door's hinge side apart where the format has a reverse program, the report.
        const bool reverse = key != "dxf" && key != "xml";
        EXPECT_EQ(files.size(), reverse ? 8u : 7u) << key;
        // The shelf's contour, from the host part, is cut with the 12 mm mill (303).
        const std::string shelf = file_text(out / ("CAB-600/18/Oak 18/02_Cabinet 600_Shelf_C0FFEE." + key));
        // One pattern covers the formats that name the tool by number, by name or by an index
        // element.
        EXPECT_TRUE(std::regex_search(shelf, std::regex("303|Mill 12|<indx>9</indx>"))) << key;
        // Every file of every format, the report included, must be free of unreadable numbers. The
        // message list must also carry no ERROR.
        for (const std::string& file : files)
            EXPECT_THAT(unreadable_numbers(key, file_text(out / file)), ElementsAre()) << file;
        EXPECT_THAT(ui->records().back().text, Not(HasSubstr("ERROR"))) << key;
    }
    ::setenv("PATH", path.c_str(), 1);
}

TEST_F(ExampleExportTest, OnlyPictureExportsUpdateTheHostViews) {
    open_example();
    h.select({&entity("Door")});
    // xml is expected to cause no view update and jpg exactly one. Both are counted from the
    // host's call log, which is cleared before each click.
    for (const auto& [key, updates] : {std::pair{"xml", 0u}, {"jpg", 1u}}) {
        // The export reads the settings afresh.
        rt::IniFile(folder.home / "Plugins" / "CNC" / "setup_cnc.ini").write_string("Config", "export_all_to_ext", key);
        h.log().clear();
        ASSERT_EQ(click("Export selected"), S_OK) << key;
        EXPECT_EQ(h.log().lines(host::CallKind::views).size(), updates) << key;
    }
}

TEST_F(ExampleExportTest, APanelThatCannotBeReadIsNamedAndTheOthersAreExported) {
    open_example();
    // A cut-off XML program in the stored property makes the left side unreadable while the door
    // stays valid.
    entity("Side left").set_property("CNC.VER_0003", "<?xml version=\"1.0\"?><cnc><drill>");
    h.select({&entity("Side left"), &entity("Door")});
    h.project().set_modified(false);
    EXPECT_EQ(click("Export selected"), S_OK);
    EXPECT_FALSE(h.project().modified());
    // Even with a failed panel, the selection and its order, the modified flag and the inheritance
    // switch all come back as they were.
    EXPECT_EQ(selected(), (std::vector<host::CEntity*>{&entity("Side left"), &entity("Door")}));
    EXPECT_FALSE(GetConfig()->get_aktualizuj_dziedziczenia());
    const std::string list = ui->records().back().text;
    // List lines are tab-separated with the status first. The unreadable panel gets ERROR and its
    // name, the other panel OK and its file name.
    EXPECT_THAT(list, HasSubstr("ERROR\tPart name - 'Side left'\tThe stored CNC program cannot be read: "));
    EXPECT_THAT(list, HasSubstr("OK\tPart name - 'Door'\tPart filename - 01_Door_Door_C0FFEE.tcn"));
}

TEST_F(ExampleExportTest, PartTogglesFlipOnePartAndAskForSeveral) {
    open_example();
    host::CEntity& door = entity("Door");
    h.select({&door});
    // A single selected part flips without a question: first to "0" with the OFF image, then back
    // to "-1".
    ASSERT_EQ(click("Show part works in TARVIK ON/OFF"), S_OK);
    EXPECT_EQ(door.property("CNC.show_part_works"), "0");
    EXPECT_EQ(h.toolbar().find_by_hint("Show part works in TARVIK ON/OFF")->bitmap(), "Show_part_works_in_TRVK_OFF");
    ASSERT_EQ(click("Show part works in TARVIK ON/OFF"), S_OK);
    EXPECT_EQ(door.property("CNC.show_part_works"), "-1");

    h.select({&entity("Cabinet 600")});
    // With a group selected, the click asks first. The queued answer "no" is written as "0" into
    // the group's parts, while the door outside the selection keeps an empty value.
    ui->push("no");
    ASSERT_EQ(click("Show part axis in TARVIK ON/OFF"), S_OK);
    EXPECT_EQ(ui->records().back().question.text, "Set the display of CNC axis for the selected items in TARVIK?");
    EXPECT_EQ(entity("Shelf").property("CNC.show_part_axis"), "0");
    EXPECT_EQ(door.property("CNC.show_part_axis"), "");
}

TEST_F(ExampleExportTest, ShowAllWorksOffRemovesEveryWorksBlockAndOnDrawsThemAgain) {
    open_example();
    h.select({&entity("Cabinet 600"), &entity("Door")});
    // Refresh runs first so that there is a positive block count to compare against.
    ASSERT_EQ(click("Refresh selected"), S_OK);
    const int drawn = works_block_count();
    ASSERT_GT(drawn, 0);
    // The test works from either starting value. Each click flips the setting, and the block count
    // follows it.
    const bool was_on = GetConfig()->get_show_all_works_in_TRVK();
    ASSERT_EQ(click("Show works in TARVIK ON/OFF"), S_OK);
    EXPECT_EQ(GetConfig()->get_show_all_works_in_TRVK(), !was_on);
    EXPECT_EQ(works_block_count(), was_on ? 0 : drawn);
    ASSERT_EQ(click("Show works in TARVIK ON/OFF"), S_OK);
    EXPECT_EQ(works_block_count(), was_on ? drawn : 0);
}

TEST_F(ExampleExportTest, SharingServiceTranslatesTextsAndExportsOnePanel) {
    open_example();
    const auto sharing = query<ICNC_Sharing>(plugin);
    std::string text = "stale";
    // An empty text encodes to an empty result that replaces the stale value rather than leaving
    // it in place.
    EXPECT_EQ(sharing->encode_cnc_text("", text), S_OK);
    EXPECT_EQ(text, "");
    // This input comes back from decode byte for byte.
    EXPECT_EQ(sharing->decode_cnc_text("<?XML VERSION=\"1.0\"?><cnc/>", text), S_OK);
    EXPECT_EQ(text, "<?XML VERSION=\"1.0\"?><cnc/>");

    h.select({&entity("Door")});
    // Each case resets the output to "stale", so a call that wrote nothing would be caught.
    const struct {
        IInterface* part;
        const char* extension;
        const char* starts;
    } cases[] = {
        {&entity("Door"), "TCN", "' TCN program"},
        {&entity("Door"), "nosuchformat", "!!!ERROR - CncProgram!!!"},
        {&entity("Cabinet 600"), "tcn", ""},
    };
    for (const auto& c : cases) {
        text = "stale";
        EXPECT_EQ(sharing->export_part_text(c.part, c.extension, text), S_OK) << c.extension;
        // An empty expected prefix means the text must be empty, since every string starts with an
        // empty prefix.
        if (*c.starts)
            EXPECT_THAT(text, StartsWith(c.starts)) << c.extension;
        else
            EXPECT_EQ(text, "");
    }
}

TEST_F(ExampleExportTest, RegenerateProjectDrawsEveryPanelAndWritesBarcodes) {
    open_example();
    EXPECT_EQ(query<ICNC_Sharing>(plugin)->regenerate_project(false), S_OK);
    // Six works blocks, one per panel with a program; the back, which has none, gets no block. The
    // door's reverse flag matches its _R file in the export test.
    EXPECT_EQ(works_block_count(), 6);
    EXPECT_FALSE(entity("Door").property("CNC.barcode_value").empty());
    EXPECT_EQ(entity("Door").property("CNC.has_revers"), "1");
    EXPECT_FALSE(GetConfig()->get_aktualizuj_dziedziczenia());
}

TEST_F(ExampleExportTest, VeneersWrittenRedrawTheSelectedPanelsOnlyWhenVeneersAreShown) {
    open_example();
    const auto veneers_written = [&] { plugin->Veneers_set_selection(&h.project().selection()); };
    veneers_written();  // nothing selected
    EXPECT_EQ(works_block_count(), 0);
    h.select({&entity("Door")});
    GetConfig()->set_show_veneers_in_TRVK(false);
    // With veneers hidden, the event draws nothing even for a selected panel.
    veneers_written();
    EXPECT_EQ(works_block_count(), 0);
    GetConfig()->set_show_veneers_in_TRVK(true);
    // With veneers shown, only the selected door is redrawn: exactly one block, and it is the
    // door's.
    veneers_written();
    EXPECT_NE(works_of(entity("Door")), nullptr);
    EXPECT_EQ(works_block_count(), 1);
}

}  // namespace
}  // namespace plugin_test
