// The plug-in object: what it answers, its life cycle, the toolbar it puts up and the module
// state it holds while it lives.
#include "base/conversion_manager.h"
#include "cnc/config/infos.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/plugin/module_startup.h"
#include "plugin_fixture.h"
#include "platform/runtime/format_settings.h"

namespace plugin_test {
namespace {

// Each GUID in the table must be answered with S_OK by the started plug-in; the GUIDs are compared
// as they stand, and the name that IPlugin reports must be "edit.cnc".
TEST_F(PluginTest, AnswersEveryInterfaceOfItsTableAndNamesItself) {
    start();
    const GUID table[] = {
        make_guid("{F0F820C0-2D3E-43A3-BA2A-84A36052D036}"), make_guid("{5FFD241D-A78B-4BB4-8E83-CDBC5AD75D88}"),
        make_guid("{7C829ACC-9A3A-47E5-8D6E-77B7215378CE}"), make_guid("{E525F683-5D3B-4822-B661-9497EDB297DF}"),
        make_guid("{6A90CF13-1243-4A23-AD5F-F2B7DDF764BF}"), make_guid("{C431DAB6-2DA2-45D8-A158-B8142F39D396}"),
        make_guid("{8A9E0005-035B-4B0F-8CD2-9FC977B21566}"), make_guid("{07CEB555-B0E7-445E-93B0-E700AD1C3D3D}"),
        make_guid("{1DD47B5A-8DA0-4CF9-811E-B68D211BBE7C}"), make_guid("{D2074DA9-D6BF-40B1-8EF1-97374F251E72}"),
        make_guid("{6321828A-733A-4410-A660-9EF07FD4FE00}"), make_guid("{BA57A41C-2696-4D2F-BA49-276EEFE974B5}"),
        make_guid("{42971602-9BD6-4ADA-9648-43C3A5497396}"), make_guid("{E740038E-2F61-4316-9C3F-97714A9FFBB2}"),
        make_guid("{87317CE5-CCEE-462C-AE19-D1937BBA88D9}"), make_guid("{41F4FDCA-DB72-4295-94A2-2BF82262C107}"),
        make_guid("{81AB471E-0A65-4033-A047-66EEF4B860C6}"), make_guid("{787D6E26-4E27-49C3-A82A-B3E4F0CA6ED0}"),
        make_guid("{86E97888-CE8A-4A8C-B275-1991AAF14CE0}"), make_guid("{F200E60E-94EC-49ED-88AE-42C5035B2D6B}"),
        make_guid("{D5051136-9C14-4EFB-B173-E283721A5161}"), make_guid("{5051F61C-D640-4305-986E-878CB133FF60}"),
        make_guid("{984501D2-BF20-41DD-91A0-7DB8FF27EEEF}"), make_guid("{18A4D5C1-F5D1-45D4-A4C3-6265F67FA1FC}"),
        make_guid("{E222FEB3-20AA-4C8E-AF86-7AC8A6C6BC1B}"), make_guid("{71259F7B-755A-47A0-8555-D5D4EEF666C9}"),
        make_guid("{372AF292-2F5B-4243-BBD0-1BCF4D048003}"), make_guid("{E987C0B2-5651-4B1B-9837-B695AF8E1D22}"),
    };
    for (const GUID& iid : table) {
        void* face = nullptr;
        EXPECT_EQ(plugin->QueryInterface(iid, &face), S_OK) << guid_to_string(iid);
        // A filled face holds a reference from the query, so it is released once through the
        // plug-in's IInterface; the loop then leaves the count as start() left it.
        if (face) static_cast<IInterface*>(plugin.get())->_Release();
    }
    std::string name;
    EXPECT_EQ(query<IPlugin>(plugin)->GetName(name), S_OK);
    EXPECT_EQ(name, "edit.cnc");
}

// Right after start() the toolbar holds seven buttons in a fixed order. With nothing selected,
// only the two global toggles are enabled; Refresh, Export and Edit are not.
TEST_F(PluginTest, InitPutsUpTheSevenButtonsWithEditExportAndRefreshDisabled) {
    start();
    struct Row {
        const char* hint;
        const char* bitmap;
        bool enabled;
    };
    // The example settings show all works and veneers, so both global toggles start ON.
    const Row rows[] = {
        {"Show works in TARVIK ON/OFF", "Show_all_works_in_TRVK_ON", true},
        {"Show veneers in TARVIK ON/OFF", "Show_veneers_in_TRVK_ON", true},
        {"Show part works in TARVIK ON/OFF", "Show_part_works_in_TRVK_OFF", true},
        {"Show part axis in TARVIK ON/OFF", "Show_part_axis_in_TRVK_OFF", true},
        {"Refresh selected", "Refresh", false},
        {"Export selected", "Export_all", false},
        {"Edit in CNC module", "CNC_Edit", false},
    };
    const auto& buttons = h.toolbar().buttons();
    // The size is checked first because the loop indexes rows[i] by the button index, so a shorter
    // rows array would read past its end.
    ASSERT_EQ(buttons.size(), std::size(rows));
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_EQ(buttons[i]->hint(), rows[i].hint);
        EXPECT_EQ(buttons[i]->bitmap(), rows[i].bitmap) << rows[i].hint;
        EXPECT_EQ(buttons[i]->enabled(), rows[i].enabled) << rows[i].hint;
        // Every button has the same style and no caption, so each row is told apart only by its
        // hint and bitmap.
        EXPECT_EQ(buttons[i]->style(), 32);
        EXPECT_EQ(buttons[i]->caption(), "");
        EXPECT_TRUE(buttons[i]->has_handler());
    }
    EXPECT_TRUE(h.errors().empty());
}

TEST_F(PluginTest, TheButtonsFollowTheSelection) {
    start();
    host::CEntity& part = add_panel("P", {600, 400, 18});
    part.set_property("CNC.show_part_works", "-1");
    host::CEntity& group = add_group("G");
    auto states = [&] {
        std::string out;
        for (const auto& b : h.toolbar().buttons()) out += b->enabled() ? "1" : "0";
        // The string has one digit per button in toolbar order, then the bitmaps of buttons 2 and
        // 3, the part-works and part-axis toggles, which switch images with the selection.
        return out + " " + h.toolbar().buttons()[2]->bitmap() + " " + h.toolbar().buttons()[3]->bitmap();
    };
    h.select({&part});
    EXPECT_EQ(states(), "1111111 Show_part_works_in_TRVK_ON Show_part_axis_in_TRVK_OFF");
    h.select({&part, &group});
    // Adding a group to the part disables only the last button, Edit in CNC module, and both part
    // toggles change to their traverse images.
    EXPECT_EQ(states(), "1111110 Show_part_works_traverse_in_TRVK_ON Show_part_axis_traverse_in_TRVK_ON");
    h.select({});
    // With an empty selection only the first two buttons, the global toggles, stay enabled, and
    // the part toggles show OFF.
    EXPECT_EQ(states(), "1100000 Show_part_works_in_TRVK_OFF Show_part_axis_in_TRVK_OFF");
}

// Two veneer services are listed in order, and veneer_service must hold the first one. Unloading
// clears it again.
TEST_F(PluginTest, InitializedTakesTheFirstVeneerServiceAndStartsWithoutOne) {
    auto second = make_object<CFakeVeneers>();
    plugin = new_plugin_object();
    h.add_plugin("millplan", plugin);
    h.add_plugin("veneers", veneers);
    h.add_plugin("more veneers", second);
    h.start_plugins();
    EXPECT_EQ(veneer_service.get(), static_cast<INPlugin_bandedit*>(veneers.get()));
    h.unload_plugins();
    EXPECT_FALSE(veneer_service);

    // A second host with millplan alone must start without errors, keep all seven buttons and
    // leave veneer_service empty.
    host::Host alone;
    auto lone = new_plugin_object();
    alone.add_plugin("millplan", lone);
    alone.start_plugins();
    EXPECT_FALSE(veneer_service);
    EXPECT_TRUE(alone.errors().empty());
    EXPECT_EQ(alone.toolbar().buttons().size(), 7u);
}

// The default host has the barcode plug-in, so the lookup succeeds with no message. A host built
// without it fails on every call, and each failure adds a record.
TEST_F(PluginTest, TheBarcodeServiceIsFoundOnceAndItsAbsenceIsToldEachTime) {
    start();
    EXPECT_TRUE(plugin->find_barcode_plugin());
    EXPECT_TRUE(barcode_service);
    EXPECT_TRUE(ui->records().empty());
    h.unload_plugins();

    host::Host without({.barcode_plugin = false});
    auto lone = new_plugin_object();
    without.add_plugin("millplan", lone);
    without.start_plugins();
    EXPECT_FALSE(lone->find_barcode_plugin());
    EXPECT_FALSE(lone->find_barcode_plugin());
    const std::string message = "Plugin \"parts.tallymark\" not exist or is older\n\rThe application Millplan will close.";
    // Two calls on the host without the barcode plug-in give two records. The second record is
    // checked to show that the absence is reported on every call, not just the first.
    ASSERT_EQ(ui->records().size(), 2u);
    EXPECT_NE(ui->records()[1].text.find(message), std::string::npos) << ui->records()[1].text;
}

// Unloading must empty all four module-level holders that start() and find_barcode_plugin filled.
TEST_F(PluginTest, DoneLetsGoOfTheServicesTheMessageListAndTheReportLines) {
    start();
    ASSERT_TRUE(plugin->find_barcode_plugin());
    EXPECT_TRUE(message_list && report_lines && veneer_service);
    h.unload_plugins();
    EXPECT_FALSE(veneer_service);
    EXPECT_FALSE(barcode_service);
    EXPECT_FALSE(message_list);
    EXPECT_FALSE(report_lines);
}

TEST_F(PluginTest, TheModuleHoldsItsNumberFormatAndExportersWhileAnObjectLives) {
    // A comma is set before start(), so the test can see the module put "." in place while it runs
    // and give the comma back afterwards.
    rt::current_format_settings().decimal_separator = ",";
    start();
    EXPECT_TRUE(module_started());
    EXPECT_EQ(rt::current_format_settings().decimal_separator, ".");
    EXPECT_TRUE(same_object(CurrentFormatSettings().get(), DefaultConversionManager()->getDefaultSettings().get()));
    EXPECT_GE(ExporterRegistry()->count(), 2);
    EXPECT_TRUE(FindExporter("tcn"));

    h.unload_plugins();
    // The plug-in's last reference is dropped here, because the module state lasts as long as any
    // plug-in object does; unloading alone is not enough.
    plugin = nullptr;
    EXPECT_FALSE(module_started());
    EXPECT_EQ(rt::current_format_settings().decimal_separator, ",");
    EXPECT_FALSE(CurrentFormatSettings());
    // The separator is reset to "." so the process-wide setting this test changed does not carry
    // into later tests.
    rt::current_format_settings().decimal_separator = ".";
}

}  // namespace
}  // namespace plugin_test
