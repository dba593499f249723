/*
 * Tests the export entry points: the save dialog from ask_export_file_name, files written by
 * export_file, the menu pick of export_click, the part text of exports_part and barcode
 * regeneration over a project. The fixture registers one fake exporter under "tcn" and "dxf" and a
 * CBaseExporter under "pgmx", and installs a headless UI that answers each dialog with the next
 * pushed reply ("cancel" or "file:<path>") and records the dialog it was asked. Programs are read
 * from parts the fixture adds to its project.
 */
#include "cnc/export/program_export.h"

#include "base/tapi/host_status.h"
#include "export_fixture.h"
#include "platform/runtime/headless_ui.h"

namespace export_test {
namespace {

class ProgramExportTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // The same fake serves both keys, so any difference between tcn and dxf output comes from
        // the key, not the exporter.
        RegisterExporter("tcn", fake);
        RegisterExporter("dxf", fake);
        // A CBaseExporter gives no part text, so exports_part treats "pgmx" like an unknown key.
        RegisterExporter("pgmx", make_object<CBaseExporter>());
        // The dialog proposes this folder and the exports write into it, so it must exist before
        // any test.
        std::filesystem::create_directories(out());
    }
    ComPtr<IProgramCNC> read_program(host::CEntity& part) {
        ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
        // Fills the new program from the CNC data stored on the part.
        read_cnc_from_part(program, query<IPartEntity>(&part), query<INProject>(project));
        return program;
    }
    std::shared_ptr<rt::HeadlessUi> ui = std::make_shared<rt::HeadlessUi>();
    // Installed for the fixture's lifetime, so every dialog in a test meets the pushed replies in
    // order.
    rt::ScopedUi scoped_ui{ui};
};

TEST_F(ProgramExportTest, TheSaveDialogProposesTheProgramsFile) {
    ComPtr<IProgramCNC> program = read_program(add_part("Door"));
    program->set_name("Door program");
    // Cancelling makes ask_export_file_name report no choice in its first member, yet the dialog
    // is still recorded.
    ui->push("cancel");
    EXPECT_FALSE(ask_export_file_name(program, "tcn").first);
    const rt::FileDialogRequest& dialog = ui->records().back().dialog;
    EXPECT_EQ(dialog.title, "Export TCN as");
    // The proposed name comes from the program's name, not the part's, plus the key as extension.
    EXPECT_EQ(dialog.file_name, "Door program.tcn");
    EXPECT_EQ(dialog.default_extension, "tcn");
    EXPECT_EQ(dialog.initial_folder, out().string() + "\\");
    EXPECT_EQ(dialog.filter, "TCN file|*.tcn|any file|*.*");
    // Index 1 selects the first filter, the format's own files.
    EXPECT_EQ(dialog.filter_index, 1);
    EXPECT_TRUE(dialog.confirm_overwrite);
}

TEST_F(ProgramExportTest, ExportFileWritesTheReverseFileOnlyForAKeyWithAReverseSide) {
    config->set_reverse_export_as_separate(true);
    // The part has a drilling on its reverse side, which together with the setting above asks for
    // a separate reverse file.
    ComPtr<IProgramCNC> program = read_program(add_part("Back", float3(0.6, 0.4, 0.018), nullptr, reverse_drill));
    ui->push("file:" + (out() / "a.tcn").string());
    // tcn writes a.tcn and, beside it, a_R.tcn for the reverse side.
    export_file(program, "tcn", nullptr);
    ui->push("file:" + (out() / "b.dxf").string());
    // dxf writes b.dxf alone: this key gets no reverse file.
    export_file(program, "dxf", nullptr);
    ui->push("cancel");
    // A cancelled dialog writes nothing, so the folder holds exactly three files.
    export_file(program, "tcn", nullptr);
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"a.tcn", "a_R.tcn", "b.dxf"}));
}

TEST_F(ProgramExportTest, ExportClickTakesTheKeyAtTheMenuIndex) {
    ComPtr<IProgramCNC> program = read_program(add_part("A"));
    ui->push("cancel");
    // Index 0 picks "dxf", the first of the registered keys in key order.
    export_click(0, program, nullptr);  // dxf, tcn ... in key order
    EXPECT_EQ(ui->records().back().dialog.title, "Export DXF as");
}

TEST_F(ProgramExportTest, PartTextForOtherPlugIns) {
    host::CEntity& part = add_part("Side");
    // The fake's text for the part: its name and its length in mm, 0.6 m giving 600.
    EXPECT_EQ(exports_part(&part, "tcn", project.get()), "main Side 600\n");
    for (const char* key : {"pgmx", "nope"}) EXPECT_EQ(exports_part(&part, key, project.get()), exports_part_error);
    part.set_property("CNC.inherited_generator_only", "1");  // not looked at here
    EXPECT_EQ(exports_part(&part, "tcn", project.get()), "main Side 600\n");
    // A part blocked from CNC gives empty text, not the error text.
    part.set_property(".block.cnc", "0");
    EXPECT_EQ(exports_part(&part, "tcn", project.get()), "");
    host::CEntity& group = add_group("G");
    // A group is no part and gives empty text.
    EXPECT_EQ(exports_part(&group, "tcn", project.get()), "");
    part.set_property(".block.cnc", "1");
    // A stored program that cannot be parsed gives exports_part_error instead of an exception.
    part.set_property("CNC.VER_0003", "<cnc><broken");
    EXPECT_EQ(exports_part(&part, "tcn", project.get()), exports_part_error);
}

TEST_F(ProgramExportTest, BarcodeRegenerationWritesBothProperties) {
    host::CEntity& plain = add_part("plain", float3(0.6, 0.4, 0.018), nullptr, top_drill);
    host::CEntity& group = add_group("G");
    host::CEntity& reversed = add_part("reversed", float3(0.6, 0.4, 0.018), &group, reverse_drill);
    // A stale reverse flag on a part with only a top drilling, to show regeneration clears it.
    plain.set_property("CNC.has_revers", "1");
    auto progress = make_object<CRecordingProgress>();
    regenerate_barcodes_project(project.get(), progress.get());
    EXPECT_EQ(plain.property("CNC.has_revers"), "");
    EXPECT_EQ(reversed.property("CNC.has_revers"), "1");
    std::string barcode;
    // The stored barcode property must equal what the barcode service gives for the entity.
    ASSERT_EQ(barcode_service->GetBarcode(query<INEntity>(&reversed).get(), barcode), S_OK);
    EXPECT_EQ(reversed.property("CNC.barcode_value"), barcode);
    // A group is reported twice, once as a part and once as a group, and entities come in host
    // order.
    EXPECT_EQ(progress->texts, (std::vector<std::string>{"Regenerate barcodes. Part - plain",
                                                          "Regenerate barcodes. Part - G",
                                                          "Regenerate barcodes. Group - G",
                                                          "Regenerate barcodes. Part - reversed"}));
    // A null progress must also be accepted.
    regenerate_barcodes_project(project.get(), nullptr);
}

}  // namespace
}  // namespace export_test
