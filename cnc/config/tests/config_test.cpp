/*
 * Tests the settings object against ini files written into the temporary host folder: defaults
 * with and without a file, problems told with their line, control characters in name settings,
 * reloads, the save round trip, change notifications, a failed save and the shared instance. The
 * list behind config_file_problems() is global, so every load replaces it, and each check of it
 * follows the most recent load.
 */
#include <gtest/gtest.h>

#include "base/event_registry.h"
#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/config/settings_check.h"
#include "host_folder_fixture.h"

namespace {

class Settings : public HostFolderTest {
protected:
    // Each call makes a new CConfig and loads it, which also replaces config_file_problems(),
    // whether or not the returned object is kept.
    ComPtr<IConfigCNC> loaded() {
        ComPtr<IConfigCNC> config = make_object<CConfig>();
        config->load_config();
        return config;
    }
    std::filesystem::path ini_path() const { return cnc_folder() / "setup_cnc.ini"; }
};

// Counts notifications and records paint_axes as it reads at notification time, so a test can
// check that the value was stored before anyone was told.
class Listener : public CInterfacedObject, public virtual IConfigCNC_events {
public:
    void config_changed(const ComPtr<IConfigCNC>& config) override {
        ++calls;
        last_paint_axes = config->get_paint_axes();
    }
    int calls = 0;
    bool last_paint_axes = false;

protected:
    // Other interface requests fall back to the base class.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IConfigCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST_F(Settings, DefaultsDifferBetweenNoFileAndMissingKeys) {
    ComPtr<IConfigCNC> none = loaded();
    EXPECT_EQ(none->get_dimensioning_font_size(), 50);
    EXPECT_FALSE(none->get_filename_as_barcode());
    EXPECT_EQ(none->get_export_main_directory(), "D:\\! ! !___CNC default_export_main_directory");
    EXPECT_EQ(none->get_dir_export_report(), plugins_folder() + "sheetout\\");
    EXPECT_EQ(none->get_table_export_informations_scheme().substr(0, 19), "[TRVKPart.Barcode][");
    EXPECT_EQ(none->get_decimal_separator(), U'.');
    EXPECT_EQ(none->get_outline_Tool_Indx(), -1);
    EXPECT_TRUE(none->get_paint_axes());
    EXPECT_FALSE(none->get_was_edited());

    write(ini_path(), "[Config]\r\n");
    ComPtr<IConfigCNC> empty = loaded();
    EXPECT_EQ(empty->get_dimensioning_font_size(), 100);
    EXPECT_TRUE(empty->get_filename_as_barcode());
    EXPECT_EQ(empty->get_export_main_directory(), "D:\\! ! !___CNC default_export_main_directory\\");
    EXPECT_EQ(empty->get_dir_export_report(), plugins_folder() + "sheetout\\sheetout\\");
    EXPECT_EQ(empty->get_complement_export_report_directory(),
              "\\[CNCProgram.Export_Data]_[CNCProgram.Export_Time]\\_CNC_REPORT_.csv");
    EXPECT_EQ(empty->get_file_tcn_scheme(), "tcn_scheme");
    EXPECT_EQ(empty->get_dir_tools(), program_CNC_folder() + "Tools\\");
}

// With no file there is one problem, and it blocks the export.
TEST_F(Settings, WhatTheFileCannotGiveIsToldWithItsLine) {
    loaded();
    ASSERT_EQ(config_file_problems().size(), 1u);
    EXPECT_EQ(config_file_problems()[0].text, "Settings file not found - " + ini_path().string());
    EXPECT_TRUE(config_file_problems()[0].blocks_export);

    write(ini_path(), "[Config]\r\npaint_axes=yes\r\nexport_main_directory=out\\\r\n"
                                     "stray line\r\ngap_veneers_trvk=$10\r\n");
    loaded();
    const std::string file = ini_path().string();
    ASSERT_EQ(config_file_problems().size(), 2u);
    EXPECT_EQ(config_file_problems()[0].text, file + ", line 4: no setting (a setting is a line key=value)");
    EXPECT_EQ(config_file_problems()[1].text, file + ", line 2: \"yes\" is not a number; paint_axes takes its default");
    EXPECT_FALSE(blocks_export(config_file_problems()));

    // key=value lines without a [Config] header give one blocking problem.
    write(ini_path(), "paint_axes=1\r\n");
    loaded();
    ASSERT_EQ(config_file_problems().size(), 1u);
    EXPECT_EQ(config_file_problems()[0].text,
              file + " holds no section [Config]: it is no settings file, and every setting would take its default");
    EXPECT_TRUE(blocks_export(config_file_problems()));
}

// A NUL cuts a name where the system reads it: the folder or file would be another than the
// text says. The table templates are no names, and their TABs are what they mean.
TEST_F(Settings, AControlCharacterInANameSettingBlocksTheExport) {
    using namespace std::string_literals;
    // An empty told string means the load must report nothing; the last case shows TABs are
    // accepted in the table template.
    const struct {
        std::string file;
        std::string told;  // empty: nothing
    } cases[] = {
        {"[Config]\r\ncomplement_export_directory=\\[TRVKProject.Tag]\\..\0x\\\r\n"s,
         "line 2: complement_export_directory holds the control character <0x00>"},
        {"[Config]\r\npaint_axes=1\r\nfilename_assemblyTAGS=[TRVKPart.Name]\t1\r\n",
         "line 3: filename_assemblyTAGS holds the control character <0x09>"},
        {"[Config]\r\n[DXF]\r\ndxf_scheme=dxf\x1Fscheme\r\n", "line 3: dxf_scheme holds the control character <0x1F>"},
        {"[Config]\r\ntable_export_informations_scheme=[TRVKPart.Name]\t[TRVKPart.Width]\r\n", ""},
    };
    for (const auto& c : cases) {
        write(ini_path(), c.file);
        loaded();
        if (c.told.empty()) {
            // gtest evaluates a streamed message only when the check fails, so [0] is read only
            // when the list is not empty.
            EXPECT_TRUE(config_file_problems().empty()) << config_file_problems()[0].text;
            continue;
        }
        // The case's expected text goes with a failure, so it shows which case failed.
        ASSERT_EQ(config_file_problems().size(), 1u) << c.told;
        EXPECT_EQ(config_file_problems()[0].text,
                  ini_path().string() + ", " + c.told + ", which no folder or file name may hold");
        EXPECT_TRUE(config_file_problems()[0].blocks_export);
    }
}

// Each load_config rereads the file and drops edits made in memory; nothing is cached from an
// earlier load.
TEST_F(Settings, EveryLoadTakesTheFileAsItIsThen) {
    write(ini_path(), "[Config]\r\npaint_axes=0\r\nstray line\r\n");
    ComPtr<IConfigCNC> config = loaded();
    const std::string file = ini_path().string();
    // The unchanged file drops an edit made in memory and tells its problems again.
    config->set_paint_axes(true);
    config->load_config();
    EXPECT_FALSE(config->get_paint_axes());
    ASSERT_EQ(config_file_problems().size(), 1u);
    EXPECT_EQ(config_file_problems()[0].text, file + ", line 3: no setting (a setting is a line key=value)");

    // Changed in place to the same size.
    write(ini_path(), "[Config]\r\npaint_axes=1\r\nstray=line\r\n");
    // "stray line" and "stray=line" are both ten bytes, and paint_axes keeps its length, so the
    // file keeps its size; the load still sees the new content.
    config->load_config();
    EXPECT_TRUE(config->get_paint_axes());
    EXPECT_TRUE(config_file_problems().empty());
}

TEST_F(Settings, LoadTreatsTextsFromTheFile) {
    write(ini_path(),
          "[Config]\r\n"
          "filename_assemblyTAGS=[part_name]_[uid]\r\n"
          "export_main_directory=E:\\out\r\n"
          "complement_export_report_directory=\\r\\report.txt\\\r\n"
          "dir_tools=%PROGRAM_CNC%\\\\MyTools\\\r\n"
          "dimensioning_font_size=big\r\n"
          "outlineToolIndx=$10\r\n"
          "decimal_separator=,\r\n"
          "[hop]\r\nhop_scheme=my_hop\r\n");
    ComPtr<IConfigCNC> config = loaded();
    EXPECT_EQ(config->get_filename_assemblyTAGS(), "[TRVKPart.Name]_[TRVKPart.Uid]");
    EXPECT_EQ(config->get_export_main_directory(), "E:\\out\\");
    EXPECT_EQ(config->get_complement_export_report_directory(), "\\r\\report.txt");
    EXPECT_EQ(config->get_dir_tools(), program_CNC_folder() + "MyTools\\");
    EXPECT_EQ(config->get_dimensioning_font_size(), 100);
    EXPECT_EQ(config->get_outline_Tool_Indx(), 16);
    EXPECT_EQ(config->get_decimal_separator(), U',');
    EXPECT_EQ(config->get_file_hop_scheme(), "my_hop");
}

// outlineToolId is read but not written back, so the reload gives "-1". The comment line and the
// unknown key survive. The TAB is saved as [Tab] and stays [Tab] after the reload. The folder is
// saved collapsed to %program_CNC%. revers_export_as_separate is written although it was never
// set.
TEST_F(Settings, SaveWritesWhatLoadReads) {
    std::filesystem::create_directories(cnc_folder());
    write(ini_path(), "; kept comment\r\n[Config]\r\noutlineToolId=T7\r\nunknown=kept\r\n");
    ComPtr<IConfigCNC> config = loaded();
    EXPECT_EQ(config->get_outline_Tool_Id(), "T7");
    config->set_paint_axes(false);
    config->set_dimensioning_font_size(75);
    config->set_decimal_separator(U'.');
    config->set_table_export_informations_scheme("[TRVKPart.Name]\t[TRVKPart.Uid]");
    config->set_dir_parameters(program_CNC_folder() + "Params\\");
    config->set_file_f4g_scheme("f4g_custom");
    config->set_generate_report_automatically(true);
    config->save_config();
    // A successful save clears the edited mark.
    EXPECT_FALSE(config->get_was_edited());

    const std::string text = read(ini_path());
    EXPECT_EQ(text.find("outlineToolId"), std::string::npos);
    EXPECT_NE(text.find("; kept comment\r\n"), std::string::npos);
    EXPECT_NE(text.find("unknown=kept\r\n"), std::string::npos);
    EXPECT_NE(text.find("table_export_informations_scheme=[TRVKPart.Name][Tab][TRVKPart.Uid]\r\n"), std::string::npos);
    EXPECT_NE(text.find("dir_parameters=%program_CNC%\\Params\\\r\n"), std::string::npos);
    EXPECT_NE(text.find("revers_export_as_separate=0\r\n"), std::string::npos);
    EXPECT_NE(text.find("[F4G]\r\nf4g_scheme=f4g_custom\r\n"), std::string::npos);

    ComPtr<IConfigCNC> again = loaded();
    EXPECT_FALSE(again->get_paint_axes());
    EXPECT_EQ(again->get_dimensioning_font_size(), 75);
    EXPECT_EQ(again->get_dir_parameters(), program_CNC_folder() + "Params\\");
    EXPECT_EQ(again->get_file_f4g_scheme(), "f4g_custom");
    EXPECT_TRUE(again->get_generate_report_automatically());
    EXPECT_EQ(again->get_outline_Tool_Id(), "-1");
    EXPECT_EQ(again->get_table_export_informations_scheme(), "[TRVKPart.Name][Tab][TRVKPart.Uid]");
}

// A setter notifies and marks the settings edited only when the stored value changes; setting the
// value it already has does neither.
TEST_F(Settings, SettersNotifyOnlyRealChanges) {
    ComPtr<IConfigCNC> config = loaded();
    ComPtr<Listener> listener = make_object<Listener>();
    ConnectEventTarget(config.get(), listener.get(), "settings -> test");

    config->set_paint_axes(true);  // unchanged
    EXPECT_EQ(listener->calls, 0);
    EXPECT_FALSE(config->get_was_edited());
    config->set_paint_axes(false);
    EXPECT_EQ(listener->calls, 1);
    EXPECT_FALSE(listener->last_paint_axes);  // told after the value is stored
    EXPECT_TRUE(config->get_was_edited());

    config->set_was_edited(false);
    // This setter brings no call while the next one brings a call, yet was_edited stays false:
    // notifying and marking edited are separate.
    config->set_dimensioning_mode_X(true);
    EXPECT_EQ(listener->calls, 1);
    config->set_aktualizuj_dziedziczenia(true);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_FALSE(config->get_was_edited());

    // The settings dialog writes folders back in their collapsed form.
    config->set_dir_export_report("%plugins%\\sheetout\\");
    // Both collapsed forms equal the expanded values already held, so neither counts as a change.
    config->set_dir_tools("%program_CNC%\\Tools\\");
    EXPECT_EQ(listener->calls, 2);
    EXPECT_FALSE(config->get_was_edited());
    config->set_dir_tools("%program_CNC%\\Tools2\\");
    EXPECT_EQ(listener->calls, 3);
    EXPECT_EQ(config->get_dir_tools(), program_CNC_folder() + "Tools2\\");

    // Without a file the reload restores the default true and calls no listener.
    config->load_config();  // discards and tells nobody
    EXPECT_EQ(listener->calls, 3);
    EXPECT_TRUE(config->get_paint_axes());
    DisconnectEventTarget(config.get(), listener.get());
}

// Without the Plugins\CNC folder a marked save throws and the mark survives; a save with nothing
// marked writes nothing, so it does not throw.
TEST_F(Settings, FailedSaveKeepsTheChangesMarked) {
    ComPtr<IConfigCNC> config = loaded();  // no Plugins\CNC folder: the save must fail
    config->save_config();                 // nothing marked, nothing written
    config->set_export_picture_high(1234);
    EXPECT_THROW(config->save_config(), Exception);
    EXPECT_TRUE(config->get_was_edited());

    std::filesystem::create_directories(cnc_folder());
    config->save_config();
    EXPECT_FALSE(config->get_was_edited());
    EXPECT_EQ(loaded()->get_export_picture_high(), 1234);
}

// After release_shared_config clears shared_config, GetConfig gives back the same object as before
// and stores it in shared_config again.
TEST_F(Settings, GetConfigSharesOneObject) {
    ComPtr<IConfigCNC> first = GetConfig();
    release_shared_config();
    EXPECT_EQ(shared_config, nullptr);
    EXPECT_TRUE(same_object(GetConfig().get(), first.get()));
    EXPECT_TRUE(same_object(shared_config.get(), first.get()));
}

}  // namespace
