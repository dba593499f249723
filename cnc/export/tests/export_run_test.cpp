/*
 * Tests for exports_all, which walks the selected entities, exports each CNC panel through the
 * exporter registered under a key, and reports on each panel. Reports go to the message list, the
 * progress texts, the information lines, an optional console and the returned TExportSummary. Each
 * test adds parts to the fixture's project, adjusts config, calls run() or exports_all directly,
 * and then checks the files under out() along with the reports. The cases cover naming templates
 * and how names are made fit, numbering and name clashes, reverse files, piece counting, and
 * failures that stop one panel while the others go on.
 */
#include "cnc/export/export_run.h"

#include <gmock/gmock.h>

#include "cnc/export/part_picture_export.h"

#include "base/tapi/host_status.h"
#include "export_fixture.h"
#include "platform/host/entity_views.h"
#include "platform/runtime/tests/file_size_limit.h"

namespace export_test {
namespace {

class ExportRunTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // The fixture's fake is registered under "tcn", so run() with its default key reaches it.
        // A test that registers another exporter under "tcn", as the failing one further down
        // does, replaces the fake for that test.
        RegisterExporter("tcn", fake);
    }

    // Exports every entity the project lists, with the recording progress. Per-panel results
    // collect in message_list, and only the totals come back as the summary.
    TExportSummary run(const std::string& key = "tcn") {
        return exports_all(ole_get(project, &IProject::GetEntities).get(), key, project.get(), progress.get());
    }

    std::vector<std::string> message_texts() const {
        std::vector<std::string> texts;
        for (const TInfo& info : message_list->Infos()) texts.push_back(info.i_tekst);
        return texts;
    }
    std::vector<std::string> information() const {
        // When export_information_lines is null this gives an empty list, so a run that produced
        // no information lines compares as empty instead of dereferencing null.
        return export_information_lines ? export_information_lines->lines() : std::vector<std::string>{};
    }
    // Builds the expected main-file message of a panel. For example, main_line("Back", "Back.tcn",
    // true) gives "Part name - 'Back'\tPart filename - Back.tcn\t HAS_REVERS = 1".
    static std::string main_line(const std::string& name, const std::string& file, bool revers = false) {
        return "Part name - '" + name + "'\tPart filename - " + file + "\t HAS_REVERS = " + (revers ? "1" : "0");
    }

    ComPtr<CRecordingProgress> progress = make_object<CRecordingProgress>();
};

TEST_F(ExportRunTest, ExportsEveryPanelOfAGroupWithItsLines) {
    host::CEntity& group = add_group("Cabinet");
    add_part("Side", float3(0.72, 0.56, 0.018), &group);
    add_part("Top", float3(0.6, 0.56, 0.018), &group);
    run();

    // The group is announced before its parts, in the order they were added.
    EXPECT_EQ(progress->texts, (std::vector<std::string>{"Traverse group - Cabinet", "Export part - Side",
                                                          "Export part - Top"}));
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"Side.tcn", "Top.tcn"}));
    // The fake writes "main <name> <first size in mm>" with CR LF, so 0.72 m shows as 720.
    EXPECT_EQ(read(out() / "Side.tcn"), "main Side 720\r\n");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{main_line("Side", "Side.tcn"), main_line("Top", "Top.tcn"),
                                                         "Export selected - COMPLETED"}));
    const TInfo side = message_list->Info(0);
    EXPECT_EQ(side.i_plateId, group.children()[0]->uid_text());
    EXPECT_EQ(side.i_plateName, "Side");
    EXPECT_EQ(side.i_filename, "Side.tcn");
    EXPECT_EQ(side.i_pcs, 1);
    EXPECT_EQ(side.i_state, isOK);
    // Each panel's line counts one piece; the closing "COMPLETED" line counts none.
    EXPECT_EQ(message_list->Info(2).i_pcs, 0);
    // Each information line is the panel name, a tab, and its has-reverse value.
    EXPECT_EQ(information(), (std::vector<std::string>{"Side\t0", "Top\t0"}));
}

TEST_F(ExportRunTest, FolderAndFileNamesComeFromTheTemplates) {
    config->set_complement_export_directory(
        "[TRVKProject.File_name]\\[TRVKProject.Tag]\\[TRVKPart.Thicknes]\\[TRVKPart.Texture]\\");
    config->set_filename_assemblyTAGS("[CNCProgram.Export_Data]_[CNCProgram.Export_Time]_[TRVKPart.Name]");
    export_time_stamp = rt::encode_date(2024, 5, 7) + rt::encode_time(9, 5, 0, 0);
    host::CEntity& part = add_part("Door", float3(0.7, 0.4, 0.0185));
    part.edit_state().material.name = "C:\\materials\\Oak natural.jpg";
    run();
    // The folder template takes the project file name "kitchen", the tag "Kitchen", the thickness
    // 0.0185 m as 18.5, and the material file's title without folder or extension. Its backslashes
    // become folder separators. The stamp of 2024-05-07 09:05:00 fills Export_Data as 2024_05_07
    // and Export_Time as 09_05_00.
    EXPECT_EQ(files_in(out()), std::vector<std::string>{"kitchen/Kitchen/18.5/Oak natural/2024_05_07_09_05_00_Door.tcn"});
}

TEST_F(ExportRunTest, TagValuesCannotAddFoldersOrLeaveTheExportFolder) {
    config->set_complement_export_directory("[TRVKPart.Texture]\\");
    host::CEntity& part = add_part("..\\..\\evil/name\x01");
    part.edit_state().material.name = "...jpg";  // the title without its extension is ".."
    run();
    // The texture ".." becomes "__". In the name, each dot, slash, backslash and the control
    // character becomes "_", so the file stays one folder below out().
    EXPECT_EQ(files_in(out()), std::vector<std::string>{"__/______evil_name_.tcn"});
    // Nothing escaped above the export folder.
    EXPECT_FALSE(std::filesystem::exists(home / "evil"));
}

// The settings dialog keeps what is typed until the next load: a template holding a NUL fails
// each panel where its names are made, before the numbering asks the system about a name it cuts.
TEST_F(ExportRunTest, ATemplateWithAControlCharacterFailsThePanelAndTheRunEnds) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL inside the std::string; a plain literal would end at it.
    config->set_complement_export_directory("\\[TRVKProject.Tag]\\..\0x\\"s);
    config->set_add_number_to_file_end(true);
    add_part("A");
    const TExportSummary summary = run();
    EXPECT_EQ(summary.failed, 1);
    EXPECT_THAT(message_texts().front(),
                ::testing::AllOf(::testing::StartsWith("Part name - 'A'\tError create export path - "),
                                 ::testing::EndsWith("\\Kitchen\\..<0x00>x\\A.tcn\" holds the control character "
                                                     "<0x00>, which no name may hold")));
    // The panel failed before any folder was made, so not even out() exists.
    EXPECT_FALSE(std::filesystem::exists(out()));
}

TEST_F(ExportRunTest, NumberingAvoidsExistingFilesAndItsAbsenceOverwrites) {
    // Shelf.tcn and Shelf1.tcn are already taken before the run, so numbering must skip both.
    std::filesystem::create_directories(out());
    rt::write_file_bytes(out() / "Shelf.tcn", "old");
    rt::write_file_bytes(out() / "Shelf1.tcn", "old");
    add_part("Shelf");
    add_part("Shelf");

    config->set_add_number_to_file_end(true);
    run();
    // The two panels went to Shelf2 and Shelf3, and neither earlier file was touched.
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"Shelf.tcn", "Shelf1.tcn", "Shelf2.tcn", "Shelf3.tcn"}));
    EXPECT_EQ(read(out() / "Shelf.tcn"), "old");

    // Clearing makes the second run's messages start at index 0.
    message_list->Clear();
    config->set_add_number_to_file_end(false);
    run();
    // Without numbering, the earlier Shelf.tcn is overwritten.
    EXPECT_EQ(read(out() / "Shelf.tcn"), "main Shelf 600\r\n");
    // Both panels wrote the same file: one line, two pieces.
    ASSERT_EQ(message_list->Infos().size(), 2u);
    EXPECT_EQ(message_list->Info(0).i_tekst, main_line("Shelf", "Shelf.tcn"));
    EXPECT_EQ(message_list->Info(0).i_pcs, 2);
}

TEST_F(ExportRunTest, ReverseFileBesideTheMainFile) {
    config->set_reverse_export_as_separate(true);
    add_part("Back", float3(0.6, 0.4, 0.018), nullptr, reverse_drill);
    run();
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"Back.tcn", "Back_R.tcn"}));
    // The reverse file takes "_R" before the extension, and the fake writes "reverse <name> REV"
    // into it.
    EXPECT_EQ(read(out() / "Back_R.tcn"), "reverse Back REV\r\n");
    EXPECT_EQ(message_texts(), (std::vector<std::string>{main_line("Back", "Back.tcn", true),
                                                         "Part name - 'Back'\tPart filename - Back_R.tcn",
                                                         "Export selected - COMPLETED"}));
    // The reverse line still records the main file as its filename.
    EXPECT_EQ(message_list->Info(1).i_filename, "Back.tcn");
    // On the reverse line, REV takes the place of the has-reverse value.
    EXPECT_EQ(information(), (std::vector<std::string>{"Back\t1", "Back\tREV"}));
}

TEST_F(ExportRunTest, NoReverseFileWithoutReverseWorksSettingOrReverseSide) {
    struct Case {
        const char* name;
        bool separate;
        const char* key;
        std::function<void(IProgramCNC&)> works;
    };
    // Each case lacks one condition for a reverse file, so only P.<key> may appear: no reverse
    // works, the setting off, or the "dxf" key with reverse works and the setting on.
    const Case cases[] = {
        {"no reverse works", true, "tcn", top_drill},
        {"setting off", false, "tcn", reverse_drill},
        {"key without reverse side", true, "dxf", reverse_drill},
    };
    RegisterExporter("dxf", fake);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case must see only its own files and parts, so the folder and the project are
        // emptied first.
        std::filesystem::remove_all(out());
        project->clear();
        config->set_reverse_export_as_separate(c.separate);
        add_part("P", float3(0.6, 0.4, 0.018), nullptr, c.works);
        run(c.key);
        EXPECT_EQ(files_in(out()), std::vector<std::string>{std::string("P.") + c.key});
    }
}

TEST_F(ExportRunTest, UnwrittenReverseFileIsNotReportedAndAStaleOneIsRemoved) {
    config->set_reverse_export_as_separate(true);
    // An empty reverse text makes the writer produce no reverse file.
    fake->reverse_text = "";  // the writer finds nothing for the reverse face
    // The stale file in the export folder, and in a folder of the template that is there before
    // the run: only a folder the run makes itself is known to hold nothing earlier.
    for (const std::string folder : {"", "Boards/"}) {
        SCOPED_TRACE(folder);
        std::filesystem::remove_all(out());
        project->clear();
        message_list->Clear();
        config->set_complement_export_directory(folder);
        std::filesystem::create_directories(out() / folder);
        // A stale reverse file is placed where the run would write Back_R.tcn.
        rt::write_file_bytes(out() / folder / "Back_R.tcn", "from an earlier export");
        add_part("Back", float3(0.6, 0.4, 0.018), nullptr, reverse_drill);
        run();
        // The stale file is gone, and the panel's report names only the main file.
        EXPECT_EQ(files_in(out()), std::vector<std::string>{folder + "Back.tcn"});
        EXPECT_EQ(message_texts(), (std::vector<std::string>{main_line("Back", "Back.tcn", true),
                                                             "Export selected - COMPLETED"}));
        EXPECT_EQ(information(), std::vector<std::string>{"Back\t1"});
    }
}

// P_R is a panel of its own, so its file is not taken as a stale reverse file of P and removed.
TEST_F(ExportRunTest, AReverseNameThatIsAnotherPanelsFileOfTheRunStays) {
    add_part("P_R");
    add_part("P");
    run();
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"P.tcn", "P_R.tcn"}));
}

TEST_F(ExportRunTest, UnknownKeyFailsEveryPartAndCompletes) {
    add_part("A");
    add_part("B");
    const TExportSummary summary = run("zzz");
    const std::string cause = "\tThe export failed: no exporter is registered under the key \"zzz\"";
    EXPECT_EQ(message_texts(), (std::vector<std::string>{"Part name - 'A'" + cause, "Part name - 'B'" + cause,
                                                         "Export selected - COMPLETED"}));
    EXPECT_EQ(message_list->Info(0).i_state, isError_);
    EXPECT_EQ(message_list->Info(0).i_plateName, "A");
    // The fixture's shown list stays empty: the unknown key shows nothing there.
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.exported, 0);
    EXPECT_EQ(summary.files_written, 0);
}

// A run of pictures may start making its drawing before the first panel; a failure there is
// only a lost head start and leaves the run to report on its panels.
TEST_F(ExportRunTest, OnlyAPictureRunStartsItsDrawingAheadAndAFailureThereStopsNothing) {
    add_part("A");
    int starts = 0, ends = 0;
    // The install calls return the hooks they replace, and these are put back at the end so later
    // tests keep theirs. The start hook throws on purpose.
    const auto previous_start = install_picture_run_start([&] {
        ++starts;
        throw Exception("no drawing");
    });
    const auto previous_end = install_picture_run_end([&] { ++ends; });
    run("tcn");
    // A "tcn" run never calls the start hook.
    EXPECT_EQ(starts, 0);
    const TExportSummary summary = run("bmp");
    EXPECT_EQ(starts, 1);
    // Over both runs the end hook ran twice while the start hook ran once, for the "bmp" run only,
    // and its throw did not stop that run.
    EXPECT_EQ(ends, 2);
    EXPECT_EQ(summary.failed, 1);  // no picture step is installed here
    {
        const PictureRunScope outer(true);
        const PictureRunScope inner(true);
        // Nested scopes call the start hook once between them, raising the count from 1 to 2.
        EXPECT_EQ(starts, 2);
    }
    // When both scopes close, the end hook runs once more, raising the count from 2 to 3.
    EXPECT_EQ(ends, 3);
    install_picture_run_start(previous_start);
    install_picture_run_end(previous_end);
}

TEST_F(ExportRunTest, APartThatCannotBeMachinedWritesNoFileAndTheOthersGoOn) {
    add_part("Broken", float3(0.6, 0.4, 0.018), nullptr, [](IProgramCNC& program) {
        ComPtr<IDrillCNC> drill = program.new_drill();
        // The depth expression divides by a string, so the work gives no number and the panel
        // cannot be machined.
        drill->set_depth_expression("13/\"abc\"");
        program.add(drill);
    });
    // A width of 0 fails the size check.
    add_part("Zero", float3(0, 0.4, 0.018), nullptr, top_drill);
    add_part("Good", float3(0.6, 0.4, 0.018), nullptr, top_drill);
    run();
    EXPECT_EQ(files_in(out()), std::vector<std::string>{"Good.tcn"});
    // Both failing panels stopped before the exporter built anything; only Good was built.
    EXPECT_EQ(fake->builds, 1);
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  "Part name - 'Broken'\tThe export failed: the work \"Drill\" cannot be machined: depth "
                  "\"13/\"abc\"\" gives no number (Error, convert to numeric value:abc)",
                  "Part name - 'Zero'\tThe export failed: the plate 0 x 400 x 18 cannot be machined: each size "
                  "must be a number above 0 and at most 100000 mm",
                  main_line("Good", "Good.tcn"), "Export selected - COMPLETED"}));
}

// The user answered "No" to exporting the program: its panel is still exported, as a file
// without works, and the run says how many it left out.
TEST_F(ExportRunTest, AProgramNotMarkedForExportIsWrittenWithoutItsWorksAndThatIsTold) {
    host::CEntity& held = add_part("Held", float3(0.6, 0.4, 0.018), nullptr, [](IProgramCNC& program) {
        top_drill(program);
        top_drill(program);
        ComPtr<IDrillCNC> not_exported = program.new_drill();
        // This drill is marked not for export and is not among the "2 works" the message counts.
        not_exported->set_exportToCnc(false);
        program.add(not_exported);
    });
    held.SetExportFlag(false);  // what the answer wrote
    add_part("Good", float3(0.6, 0.4, 0.018), nullptr, top_drill);
    const TExportSummary summary = run();
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"Good.tcn", "Held.tcn"}));
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{main_line("Held", "Held.tcn"),
                                        "Part name - 'Held'\tThe program is not marked for export: its 2 works were "
                                        "left out of Held.tcn",
                                        main_line("Good", "Good.tcn"), "Export selected - COMPLETED"}));
    // Held still counts as exported, and its two left-out works are summed separately.
    EXPECT_EQ(summary.exported, 2);
    EXPECT_EQ(summary.works_left_out, 2);
}

// Selected on its own and with its group, a panel is exported twice: its file counts two
// pieces, and what it is told comes once.
TEST_F(ExportRunTest, APanelSelectedTwiceCountsTwoPiecesAndIsToldItsErrorOnce) {
    host::CEntity& cabinet = add_group("Cabinet");
    host::CEntity& held = add_part("Held", float3(0.6, 0.4, 0.018), &cabinet, top_drill);
    held.SetExportFlag(false);
    add_part("Good", float3(0.6, 0.4, 0.018), &cabinet);
    // The group holds Held, and Held is listed again on its own, so the run reaches it twice.
    const auto selection = make_object<host::CEntityList>(
        std::vector<ComPtr<host::CEntity>>{ComPtr<host::CEntity>(&cabinet), ComPtr<host::CEntity>(&held)});
    exports_all(selection.get(), "tcn", project.get(), progress.get());

    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"Good.tcn", "Held.tcn"}));
    // The singular "its work" matches Held's single drill.
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{main_line("Held", "Held.tcn"),
                                        "Part name - 'Held'\tThe program is not marked for export: its work was "
                                        "left out of Held.tcn",
                                        main_line("Good", "Good.tcn"), "Export selected - COMPLETED"}));
    // Both visits wrote the same file, so its one line counts two pieces.
    EXPECT_EQ(message_list->Info(0).i_pcs, 2);
}

TEST_F(ExportRunTest, AFolderThatCannotBeMadeIsReportedWithTheFolderAndTheReason) {
    std::filesystem::create_directories(out());
    // A file named "blocked" sits where the template's folder would go.
    rt::write_file_bytes(out() / "blocked", "a file where the folder should be");
    config->set_complement_export_directory("blocked\\");
    add_part("A");
    run();
    EXPECT_EQ(message_texts().front(),
              "Part name - 'A'\tError create export path - " + out().string() + "/blocked/: File exists");
}

TEST_F(ExportRunTest, APanelThatFailsIsNamedWithItsCauseAndTheOthersGoOn) {
    // The stored CNC property holds unclosed XML, so Broken fails while its program is read,
    // before any build.
    add_part("Broken").set_property("CNC.VER_0003", "<cnc><unclosed>");
    add_part("Failing");
    add_part("Good");
    auto failing_first = make_object<CFakeTextExporter>();
    RegisterExporter("tcn", failing_first);
    failing_first->main_text = "x";
    failing_first->fail = true;
    // The exporter fails for the second panel only.
    int builds = 0;
    // The first build, Failing's, sets fail, and every later build clears it. Broken never reaches
    // a build, so only Failing fails in the exporter.
    failing_first->on_build = [&] { failing_first->fail = ++builds == 1; };
    const TExportSummary summary = run();

    const std::vector<std::string> texts = message_texts();
    ASSERT_EQ(texts.size(), 4u);
    // rfind at position 0 checks a prefix; the reader's own message follows it.
    EXPECT_EQ(texts[0].rfind("Part name - 'Broken'\tThe stored CNC program cannot be read: ", 0), 0u) << texts[0];
    EXPECT_EQ(texts[1], "Part name - 'Failing'\tThe export failed: build failed");
    EXPECT_EQ(texts[2], main_line("Good", "Good.tcn"));
    EXPECT_EQ(files_in(out()), std::vector<std::string>{"Good.tcn"});
    EXPECT_EQ(information(), std::vector<std::string>{"Good\t0"});
    EXPECT_EQ(summary.exported, 1);
    EXPECT_EQ(summary.failed, 2);
    EXPECT_EQ(summary.files_written, 1);
}

TEST_F(ExportRunTest, AnExporterThatEndsWithoutItsFileFailsThePanel) {
    struct CWritesNothing : CBaseExporter {
        // The exporter reports success as false without writing, and the run turns that into a
        // failure that names the path.
        bool ExportToFile(const std::string&, const ComPtr<IProgramCNC>&) override { return false; }
    };
    RegisterExporter("pgmx", make_object<CWritesNothing>());
    add_part("A");
    const TExportSummary summary = run("pgmx");
    EXPECT_EQ(message_texts().front(),
              "Part name - 'A'\tThe export failed: no file was written: " + (out() / "A.pgmx").string());
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.files_written, 0);
}

TEST_F(ExportRunTest, APanelNeverOverwritesAnotherPanelsFileOfTheRun) {
    config->set_reverse_export_as_separate(true);
    add_part("Shelf", float3(0.6, 0.4, 0.018), nullptr, reverse_drill);
    // Same name and size as the first Shelf, so it shares Shelf.tcn and Shelf_R.tcn as a second
    // piece.
    add_part("Shelf", float3(0.6, 0.4, 0.018), nullptr, reverse_drill);  // the same program: one piece more
    // The name clashes with Shelf.tcn when case is ignored, so SHELF is sent to SHELF1.
    add_part("SHELF", float3(0.8, 0.4, 0.018), nullptr, reverse_drill);  // names differ in case only
    // This Shelf has another size and so another program. It cannot share Shelf.tcn, and Shelf1
    // clashes with SHELF1 by case, so it lands on Shelf2.
    host::CEntity& other = add_part("Shelf", float3(0.7, 0.4, 0.018));
    run();

    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"SHELF1.tcn", "SHELF1_R.tcn", "Shelf.tcn", "Shelf2.tcn",
                                                         "Shelf_R.tcn"}));
    EXPECT_EQ(read(out() / "Shelf.tcn"), "main Shelf 600\r\n");
    EXPECT_EQ(read(out() / "SHELF1.tcn"), "main SHELF 800\r\n");
    EXPECT_EQ(read(out() / "Shelf2.tcn"), "main Shelf 700\r\n");
    EXPECT_EQ(message_texts(),
              (std::vector<std::string>{
                  main_line("Shelf", "Shelf.tcn", true), "Part name - 'Shelf'\tPart filename - Shelf_R.tcn",
                  "Part name - 'SHELF'\tThe name SHELF.tcn is taken by another panel of this run; this one went to "
                  "SHELF1.tcn",
                  main_line("SHELF", "SHELF1.tcn", true), "Part name - 'SHELF'\tPart filename - SHELF1_R.tcn",
                  "Part name - 'Shelf'\tThe name Shelf.tcn is taken by another panel of this run; this one went to "
                  "Shelf2.tcn",
                  main_line("Shelf", "Shelf2.tcn"), "Export selected - COMPLETED"}));
    // The main line and the reverse line of the shared files each count two pieces.
    EXPECT_EQ(message_list->Info(0).i_pcs, 2);
    EXPECT_EQ(message_list->Info(1).i_pcs, 2);
    // Index 5 is the "taken" note for the 700 mm panel, and it is tied to that panel's entity.
    EXPECT_TRUE(same_object(message_list->Info(5).i_trvkentity.get(), static_cast<IEntity*>(&other)));
}

TEST_F(ExportRunTest, NamesAreMadeFitForTheMachineAndTheFileSystemAndThatIsTold) {
    config->set_complement_export_directory("[TRVKPart.Texture]\\");
    // 300 characters is more than the file system takes in one name.
    const std::string long_name(300, 'n');
    add_part(long_name);
    add_part("\xE6\x97\xA5\xE6\x9C\xAC").edit_state().material.name = "\xE4\xB8\xAD\xE6\x96\x87";  // 日本 in 中文
    add_part("\xC5\x81\xC3\xB3\x64\xC5\xBA");  // Łódź: code page 1250 holds it
    const TExportSummary summary = run();

    // The long name is cut to 244 characters before ".tcn".
    const std::string cut(255 - 8 - 3, 'n');
    EXPECT_EQ(files_in(out()),
              (std::vector<std::string>{"__/__.tcn", cut + ".tcn", "\xC5\x81\xC3\xB3\x64\xC5\xBA.tcn"}));
    const std::vector<std::string> texts = message_texts();
    // Six messages: three panel lines, two notes on changed names, and the completion line.
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0], "Part name - '" + long_name +
                            "'\tA name too long for the file system was shortened: \\" + cut + ".tcn");
    EXPECT_EQ(texts[2], "Part name - '\xE6\x97\xA5\xE6\x9C\xAC'\tCharacters that code page 1250 cannot hold "
                        "became \"_\": __\\__.tcn");
    // The code-page note is stored with the error state, though the panel is still written.
    EXPECT_EQ(message_list->Info(2).i_state, isError_);
    EXPECT_EQ(summary.exported, 3);
}

TEST_F(ExportRunTest, AFullDiskFailsThePanelAndLeavesTheEarlierFile) {
    // 4000 bytes will not fit under the 1000-byte limit set below.
    fake->main_text = std::string(4000, 'a');
    add_part("A");
    run();
    const std::string earlier = read(out() / "A.tcn");
    message_list->Clear();
    fake->main_text = std::string(4000, 'b');
    TExportSummary summary;
    {
        // The limit only holds inside this block, so the read afterwards is not bound by it.
        const rt::testing::ScopedFileSizeLimit disk_full(1000);
        summary = run();
    }
    EXPECT_EQ(read(out() / "A.tcn"), earlier);
    // The file kept its earlier bytes, and no other file was left behind in the folder.
    EXPECT_EQ(files_in(out()), std::vector<std::string>{"A.tcn"});
    EXPECT_EQ(message_texts().front(), "Part name - 'A'\tThe export failed: Cannot write file \"" +
                                           (out() / "A.tcn").string() +
                                           "\": File too large (the file was left as it was)");
    EXPECT_EQ(summary.failed, 1);
    EXPECT_EQ(summary.files_written, 0);
}

TEST_F(ExportRunTest, TheConsoleHearsHowManyPanelsAreDone) {
    struct CCountingConsole : CInterfacedObject, virtual IHostConsole {
        void WriteLine(const std::string&) override {}
        void Progress(int32_t done, int32_t total) override { seen.emplace_back(done, total); }
        void ExportFinished(const TExportSummary&) override {}
        std::vector<std::pair<int32_t, int32_t>> seen;
    };
    host::CEntity& group = add_group("Cabinet");
    add_part("A", float3(0.6, 0.4, 0.018), &group);
    add_part("not CNC", float3(0.6, 0.4, 0.018), &group).set_property(".block.cnc", "0");
    add_part("B");
    auto console = make_object<CCountingConsole>();
    // No progress object is passed here; only the console hears the counts.
    const TExportSummary summary =
        exports_all(ole_get(project, &IProject::GetEntities).get(), "tcn", project.get(), nullptr, console.get());
    // The total is 2: the group and the part with ".block.cnc" set to "0" are not counted.
    EXPECT_EQ(console->seen, (std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 2}}));
    EXPECT_EQ(summary.skipped, 1);
}

TEST_F(ExportRunTest, WhichEntitiesAreExported) {
    add_part("one");
    add_part("minus one").set_property(".block.cnc", "-1");
    add_part("zero").set_property(".block.cnc", "0");
    add_part("generator only").set_property("CNC.inherited_generator_only", "1");
    run();
    // A ".block.cnc" of "-1" is exported like a part with no setting, while "0" and
    // "CNC.inherited_generator_only" set to "1" are left out.
    EXPECT_EQ(files_in(out()), (std::vector<std::string>{"minus one.tcn", "one.tcn"}));
}

TEST_F(ExportRunTest, BarcodeAsFileName) {
    config->set_filename_as_barcode(true);
    host::CEntity& part = add_part("A");
    run();
    std::string barcode;
    // Asks the barcode service for the part's barcode after the run and expects the file to bear
    // it.
    ASSERT_EQ(barcode_service->GetBarcode(query<INEntity>(&part).get(), barcode), S_OK);
    EXPECT_EQ(files_in(out()), std::vector<std::string>{barcode + ".tcn"});
}

}  // namespace
}  // namespace export_test
