/*
 * Tests build_report_lines, which expands a tag scheme once per CNC part of a project in host
 * order into a string list, and write_report_file, which saves such a list as the report file.
 * Parts with CNC switched off give no line; a part without a stored program gives the line of an
 * empty program; a part whose program cannot be read gives an info message and no line. A
 * TReportLinesAhead holds lines made while an export already had the programs read, so they are
 * used instead of reading again, but only for the same scheme. Building restores the active part
 * even when a tag fails.
 */
#include "cnc/export/report_lines.h"

#include "export_fixture.h"
#include "platform/runtime/tests/file_size_limit.h"
#include "platform/runtime/headless_ui.h"

namespace export_test {
namespace {

class ReportLinesTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        active_project = project;
    }
    std::vector<std::string> build(const std::string& scheme) {
        rt::StringList lines;
        build_report_lines(scheme, project.get(), lines);
        // Returns the lines as added, one per part that got a line.
        return lines.lines();
    }
};

TEST_F(ReportLinesTest, OneLinePerCncPartInHostOrder) {
    add_part("P1");
    host::CEntity& group = add_group("G");
    add_part("P2", float3(0.5, 0.4, 0.018), &group);
    // Switching CNC off on the part drops its line.
    add_part("off").edit_state().cnc_enabled = false;
    add_part("P3", float3(0.3, 0.4, 0.018)).set_property(".block.cnc", "0");  // looked at: no
    // [Semi] writes ";" and LPX the length in mm, so 0.5 m gives "P2;500"; the group gives no line
    // of its own.
    EXPECT_EQ(build("[TRVKPart.Name][Semi][CNCProgram.LPX]"),
              (std::vector<std::string>{"P1;600", "P2;500", "P3;300"}));
    // A scheme without tags still yields one copy per CNC part.
    EXPECT_EQ(build("fixed"), (std::vector<std::string>{"fixed", "fixed", "fixed"}));
}

TEST_F(ReportLinesTest, APartWithoutProgramGivesTheLineOfAnEmptyProgram) {
    host::EntityState state;
    state.name = "bare";
    state.size = float3(0.8, 0.4, 0.018);
    // Added straight to the project with no CNC program stored, yet it still gets a line from its
    // size.
    project->add_entity(state);
    add_part("P1");
    EXPECT_EQ(build("[TRVKPart.Name] [CNCProgram.LPX] [CNCProgram.Has_revers]"),
              (std::vector<std::string>{"bare 800 0", "P1 600 0"}));
}

TEST_F(ReportLinesTest, APartWhoseProgramCannotBeReadIsToldAndTheOthersKeepTheirLines) {
    add_part("P1");
    add_part("broken").set_property("CNC.VER_0003", "<cnc><unclosed>");
    add_part("P3", float3(0.3, 0.4, 0.018));
    EXPECT_EQ(build("[TRVKPart.Name][Semi][CNCProgram.LPX]"), (std::vector<std::string>{"P1;600", "P3;300"}));
    ASSERT_EQ(message_list->Infos().size(), 1u);
    // rfind at position 0 tests that the info text starts with the part's name and the reason; the
    // parse error follows.
    EXPECT_EQ(message_list->Info(0).i_tekst.rfind(
                  "Part name - 'broken'\tNo report line: the stored CNC program cannot be read: ", 0),
              0u);
}

TEST_F(ReportLinesTest, LinesMadeWhileTheExportHadTheProgramsReadAreNotReadAgain) {
    const std::string scheme = "[TRVKPart.Name][Semi][CNCProgram.LPX]";
    host::CEntity& p1 = add_part("P1");
    add_part("P2", float3(0.5, 0.4, 0.018));
    host::CEntity& off = add_part("off");
    off.edit_state().cnc_enabled = false;
    // The ahead store is tied to this scheme; lines taken for another scheme are not used.
    TReportLinesAhead ahead(scheme);
    for (host::CEntity* part : {&p1, &off}) {
        read_cnc_from_part(new_program("", "ProgramNr0001", ""), ComPtr<IPartEntity>(part), project.get());
        // Taken right after its program was read, as an export would do; "off" is taken too but
        // still gets no line.
        ahead.take(*part);
    }
    // Read again, P1 would give another line.
    p1.edit_state().size = float3(0.9, 0.4, 0.018);
    rt::StringList lines;
    build_report_lines(scheme, project.get(), lines, &ahead);
    // "P1;600" rather than "P1;900" shows P1's line came from the store, not from a fresh read.
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"P1;600", "P2;500"}));
    // Lines of another scheme are no lines of this one.
    build_report_lines("[CNCProgram.LPX]", project.get(), lines, &ahead);
    // The same list is used again and holds only the new lines, so a build replaces what the list
    // held.
    EXPECT_EQ(lines.lines(), (std::vector<std::string>{"900", "500"}));
}

TEST_F(ReportLinesTest, TheActivePartIsPutBackAlsoWhenALineFails) {
    host::CEntity& before = add_part("before");
    add_part("P1");
    active_part = query<IPartEntity>(&before);
    build("[TRVKPart.Name]");
    EXPECT_TRUE(same_object(active_part.get(), &before));
    // A bad tag throws ETagError out of the build, and the active part is restored all the same.
    EXPECT_THROW(build("[Bad.Tag]"), ETagError);
    EXPECT_TRUE(same_object(active_part.get(), &before));
}

TEST_F(ReportLinesTest, TheReportFileIsUtf8WithByteOrderMarkAndCrLf) {
    config->set_export_report_main_directory(out().string() + "\\");
    // The complement expands its tag, giving the folder "Kitchen" under the main directory.
    config->set_complement_export_report_directory("\\[TRVKProject.Tag]\\report.csv");
    rt::StringList lines;
    lines.add("a;\xC5\x82");
    lines.add("b");
    write_report_file(lines);
    // A UTF-8 byte order mark leads, and every line, the last included, ends in CRLF.
    EXPECT_EQ(read(out() / "Kitchen" / "report.csv"), "\xEF\xBB\xBF" "a;\xC5\x82\r\nb\r\n");
}

TEST_F(ReportLinesTest, AReportThatCannotBeWrittenSaysWhyAndLeavesTheEarlierOne) {
    std::filesystem::create_directories(out());
    // A file named "blocked" stands where the report's folder must be made.
    rt::write_file_bytes(out() / "blocked", "");
    config->set_export_report_main_directory(out().string() + "\\");
    config->set_complement_export_report_directory("blocked\\report.csv");
    rt::StringList lines;
    // One 5000-byte line, so the 1000-byte limit below is sure to be hit.
    lines.add(std::string(5000, 'x'));
    try {
        write_report_file(lines);
        ADD_FAILURE() << "the report was written";
    } catch (const rt::EFileError& e) {
        EXPECT_EQ(std::string(e.what()), "Does not generated directory for report - " + out().string() +
                                             "\\blocked\\report.csv: Not a directory");
    }

    config->set_complement_export_report_directory("report.csv");
    rt::write_file_bytes(out() / "report.csv", "earlier report");
    {
        // The file size limit holds only inside this block, so the write fails as if the disk were
        // full.
        const rt::testing::ScopedFileSizeLimit disk_full(1000);
        EXPECT_THROW(write_report_file(lines), rt::EFileError);
    }
    // The failed write leaves the earlier report's content in place.
    EXPECT_EQ(read(out() / "report.csv"), "earlier report");
}

}  // namespace
}  // namespace export_test
