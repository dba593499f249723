// Names, comments and the host's texts that hold line breaks, tabs and the quote and comment
// marks of a format: every format writes the works of the program of every_work.xml in as many
// lines as with plain texts, and with no more of its quotes and comment marks.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>

#include "cnc/export/line_text.h"
#include "cnc/export/preprocessor.h"
#include "cnc/formats/format_exporters.h"
#include "machine_writer_fixture.h"

namespace writer_test {
namespace {

namespace fs = std::filesystem;

// Appended to every text of the program: CR LF, CR, LF, tab, VT, FF and the quotes and comment
// marks of the formats. The plain program has an "x" in place of each.
const std::string marks = "\r\n\r\n\t\v\f\"'\\;(){}<&>";
const std::string texts_tail = " a" + marks + "b";

std::string plain(std::string text) {
    std::replace_if(text.begin(), text.end(), [](char c) { return marks.find(c) != std::string::npos; }, 'x');
    return text;
}

struct TFormat {
    const char* key;
    std::string_view quotes;  // the quote and comment marks a text could close its string or comment with
    bool reverse = true;      // has a reverse program
    // Comments are texts of lines; XML writes them as element text, which a reader takes whole.
    bool comments_in_lines = true;
};

const TFormat formats[] = {
    {"dxf", "", false},   {"tcn", ""},  {"xcs", "\"'\\"}, {"pgmx", "\"'\\"},         {"hop", "'"},
    {"bpp", "\""},        {"mpr", "\"\\"}, {"tlf", ""},    {"fmc", ""}, {"xml", "\"<", false, false}, {"f4g", ""},
};

std::size_t count(const std::string& text, char c) { return static_cast<std::size_t>(std::ranges::count(text, c)); }

class UserTextLinesTest : public MachineWriterTest {
protected:
    void SetUp() override {
        MachineWriterTest::SetUp();
        // The example's schemes; the example's TCN records hold no names, these do.
        const fs::path schemes = home / "Plugins/CNC/ExportSchemes/";
        rt::write_file_bytes(schemes / "tcn_names", "[General]\r\nHead=HEAD\r\nDims=DIMS %s %s %s\r\n"
                                                    "Drill=DRILL name=%s cmt=%s }\r\nSawX=SAW name=%s cmt=%s }\r\n"
                                                    "SawY=SAW name=%s cmt=%s }\r\nSawXY=SAW name=%s cmt=%s }\r\n"
                                                    "MillUniSetup=SETUP name=%s cmt=%s }\r\n"
                                                    "MillLinePointEnd=LINE name=%s cmt=%s }\r\n"
                                                    "MillArcPointEnd=ARC name=%s cmt=%s }\r\n");
        config->set_dir_ExportSchemes(schemes.string());
        config->set_file_tcn_scheme("tcn_names");
        config->set_reverse_export_as_separate(true);
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (fs::path(PGMX_CONVERTER_STUB).parent_path().string() + ":" + path).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", path.c_str(), 1);
        MachineWriterTest::TearDown();
    }

    // The main and the reverse file of every_work.xml, every text of which ends in the tail:
    // the names of the works, groups, program and host part, the comments, the project's texts.
    std::string files(const TFormat& format, const std::string& tail) {
        const ComPtr<IProgramCNC> program = program_from("every_work.xml");
        append(*program, tail, format.comments_in_lines);
        project->entities().back()->edit_state().name += tail;
        project->info().tag += tail;
        program->set_TRVK_customer("Customer" + tail);
        PreprocessorInstance().init_macross_proj(project.get());
        program->check_all_errors();

        const fs::path out = home / "out" / format.key;
        fs::create_directories(out);
        const fs::path main = out / (std::string("panel.") + format.key);
        const fs::path reverse = out / (std::string("panel_R.") + format.key);
        const ComPtr<IExporter> exporter = new_format_exporter(format.key);
        EXPECT_TRUE(exporter->ExportToFile(main.string(), program));
        if (format.reverse) EXPECT_TRUE(exporter->ExportReverseToFile(reverse.string(), program));
        return rt::read_file_bytes(main) + (format.reverse ? rt::read_file_bytes(reverse) : "");
    }

    static void append(IEntityCNC& e, const std::string& tail, bool comments) {
        e.set_name(e.get_name() + tail);
        if (comments) e.set_comment(e.get_comment() + tail);
        for (int i = 0; i < e.get_count(); ++i) append(*e.get_item(i), tail, comments);
    }

    std::string path;
};

TEST_F(UserTextLinesTest, NoTextAddsALineOrClosesAQuoteOrComment) {
    for (const TFormat& format : formats) {
        SCOPED_TRACE(format.key);
        const std::string with_marks = files(format, texts_tail);
        const std::string plain_texts = files(format, plain(texts_tail));
        ASSERT_FALSE(plain_texts.empty());
        for (const char c : std::string("\r\n\v\f") + std::string(format.quotes))
            EXPECT_EQ(count(with_marks, c), count(plain_texts, c)) << "character " << int(c);
    }
}

TEST(LineText, ControlsAndTheLinesMarksBecomeUnderscoresEverythingElseStays) {
    EXPECT_EQ(line_text("Hinge\r\nplate\tx\"q\"\v\f\x7f", "\""), "Hinge__plate\tx_q____");
    EXPECT_EQ(line_text("Półka 1 <&> 'a'"), "Półka 1 <&> 'a'");
    EXPECT_EQ(line_text(std::string("a\0b", 3)), "a_b");
}

}  // namespace
}  // namespace writer_test
