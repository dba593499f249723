/*
 * Tests open_scheme_file and TSchemeReader, which read an INI scheme file from the ExportSchemes
 * folder, and the scheme-use bookkeeping beside them. template_value ends each template with CRLF
 * and gives "empty\r\n" for a missing key, while value, integer, flag and real fall back to the
 * given default. reset_scheme_use starts a count, check_scheme_use counts the "empty" lines of
 * built text and rejects a file that is no INI text, and empty_templates_warning names the missing
 * templates. Inside a ScopedSchemeReads run, TSchemeRead lets each scheme be read once and every
 * later build reuse that read.
 */
#include "cnc/export/scheme_file.h"

#include <gmock/gmock.h>

#include "cnc/config/program_folders.h"
#include "export_fixture.h"

namespace export_test {
namespace {

class SchemeFileTest : public ExportTest {
protected:
    // The folder the schemes are read from by default.
    std::filesystem::path schemes() const { return home / "Plugins" / "CNC" / "ExportSchemes"; }
    void write_scheme(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(schemes());
        rt::write_file_bytes(schemes() / name, text);
    }
};

TEST_F(SchemeFileTest, ValuesFollowTheIniRules) {
    // Longer than the 2047 characters a value keeps.
    const std::string long_value(3000, 'x');
    write_scheme("tcn_scheme",
                 "[general]\r\n"
                 "head=H %s\r\n"
                 "blank=\r\n"
                 "Quoted=\"  a b  \"\r\n"
                 "Trailing=value   \r\n"
                 "Long=" + long_value + "\r\n"
                 "Hex=$1F\r\n"
                 "Zero=0\r\n"
                 "Real=2.5\r\n"
                 "BadReal=2,5\r\n"
                 "FormatFloat=0.000\r\n");
    const TSchemeReader scheme = open_scheme_file("tcn_scheme");
    // Keys match regardless of case ("head" is found as "Head"), and a template gets CRLF added.
    EXPECT_EQ(scheme.template_value("Head"), "H %s\r\n");
    EXPECT_EQ(scheme.template_value("Blank"), "\r\n");
    EXPECT_EQ(scheme.template_value("Missing"), "empty\r\n");
    // Surrounding quotes are removed and the spaces inside them kept, while unquoted trailing
    // spaces are trimmed.
    EXPECT_EQ(scheme.value("Quoted", ""), "  a b  ");
    EXPECT_EQ(scheme.value("Trailing", ""), "value");
    EXPECT_EQ(scheme.value("Long", ""), long_value.substr(0, 2047));
    EXPECT_EQ(scheme.value("Missing", "dflt"), "dflt");
    // "$1F" reads as hexadecimal 31.
    EXPECT_EQ(scheme.integer("Hex", 0), 31);
    // "2.5" is no integer, so the default 7 comes back.
    EXPECT_EQ(scheme.integer("Real", 7), 7);
    EXPECT_FALSE(scheme.flag("Zero", true));
    // Any nonzero number is true; "$1F" counts.
    EXPECT_TRUE(scheme.flag("Hex", false));
    EXPECT_DOUBLE_EQ(scheme.real("Real", 0), 2.5);
    // A comma is no decimal separator here, so "2,5" gives the default.
    EXPECT_DOUBLE_EQ(scheme.real("BadReal", -1), -1);

    TExportSchemeCommon common;
    // The decimal separator is the argument passed, while FormatFloat is taken from the file.
    scheme.read_common(common, "'");
    EXPECT_EQ(common.esDecimalSeparator, "'");
    EXPECT_EQ(common.esFormatFloat, "0.000");
    // Reading all of these, defaults included, raises no message.
    EXPECT_TRUE(message_list->Infos().empty());
}

TEST_F(SchemeFileTest, Utf16FileWithByteOrderMark) {
    std::filesystem::create_directories(schemes());
    // A UTF-16 file with a byte order mark; its values come back as UTF-8.
    std::filesystem::copy_file(std::filesystem::path(MP_TEST_DATA) / "utf16_scheme.ini", schemes() / "tcn_scheme",
                                 std::filesystem::copy_options::overwrite_existing);
    const TSchemeReader scheme = open_scheme_file("tcn_scheme");
    EXPECT_EQ(scheme.value("FormatFloat", ""), "0.000");
    EXPECT_EQ(scheme.template_value("Head"), "Kopf \xC3\xA4 %s\r\n");
}

TEST_F(SchemeFileTest, AMissingFileIsAnErrorNamingIt) {
    try {
        // A missing file throws at once, naming the full path it looked for.
        open_scheme_file("missing_scheme");
        ADD_FAILURE() << "a missing scheme was read";
    } catch (const rt::EFileError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Scheme file not found - " + to_file_path(scheme_file_path("missing_scheme")).string());
    }
}

TEST_F(SchemeFileTest, AFileThatIsNoIniTextIsNoScheme) {
    // Binary bytes, JSON, and text holding a line that is no INI line are each refused.
    const std::string refused[] = {"\x89PNG\r\n\x1A\n\x00\x01binary", "{\"json\": 1}\n", "a=b\nno INI line\n"};
    for (const std::string& text : refused) {
        SCOPED_TRACE(text);
        write_scheme("tcn_scheme", text);
        reset_scheme_use();
        // Opening still succeeds and the templates take their defaults; the refusal comes only
        // from check_scheme_use.
        const TSchemeReader scheme = open_scheme_file("tcn_scheme");
        EXPECT_EQ(scheme.template_value("Head"), "empty\r\n");
        try {
            check_scheme_use("empty\r\n");
            ADD_FAILURE() << "a file that is no INI text passed for a scheme";
        } catch (const rt::EFileError& e) {
            // The message names the file and the offending line.
            EXPECT_THAT(e.what(), ::testing::StartsWith("Scheme file " + (schemes() / "tcn_scheme").string() +
                                                        " holds none of the format's keys: it is no scheme file "
                                                        "(line "));
        }
    }
}

// INI text is a scheme however few of the format's keys it holds: the rest take their defaults.
TEST_F(SchemeFileTest, IniTextWithoutTheFormatsKeysIsAScheme) {
    // A lone header, an empty file, a comment, only other sections, or a stray line under a
    // section all pass.
    const std::string accepted[] = {"[General]\r\n", "", "; only a comment\r\n", "[Other]\r\nHead=H\r\n",
                                    "[General]\r\na stray line\r\n"};
    for (const std::string& text : accepted) {
        SCOPED_TRACE(text);
        write_scheme("tcn_scheme", text);
        reset_scheme_use();
        const std::string head = open_scheme_file("tcn_scheme").template_value("Head");
        EXPECT_EQ(head, "empty\r\n");
        EXPECT_NO_THROW(check_scheme_use(head));
        // Head alone came out "empty", so one line is counted.
        EXPECT_EQ(scheme_use().empty_lines, 1);
    }
}

TEST_F(SchemeFileTest, EmptyLinesFromMissingTemplatesAreCounted) {
    write_scheme("tcn_scheme", "[General]\r\nHead=H\r\n");
    reset_scheme_use();
    const TSchemeReader scheme = open_scheme_file("tcn_scheme");
    const std::string text = scheme.template_value("Head") + scheme.template_value("Drill") +
                             scheme.template_value("SawX") + scheme.template_value("Drill");
    check_scheme_use(text);
    EXPECT_EQ(scheme_use().empty_lines, 3);
    // Each missing template is named once, in the order first met.
    EXPECT_EQ(empty_templates_warning(), "Lines written as \"empty\": the scheme file " +
                                             (schemes() / "tcn_scheme").string() + " has no template for Drill, SawX");

    // A template the file holds as "empty" is what the user wrote.
    write_scheme("tcn_scheme", "[General]\r\nHead=empty\r\n");
    reset_scheme_use();
    check_scheme_use(open_scheme_file("tcn_scheme").template_value("Head"));
    EXPECT_EQ(empty_templates_warning(), "");
}

// A record of one template, loaded the way the formats load theirs.
void load_head(std::string& head) {
    TSchemeRead read(&head, "tcn_scheme");
    // Within a run that already read this scheme the earlier result in head is kept, and the file
    // is not opened.
    if (read.reused()) return;
    const TSchemeReader file = read.open();
    head = file.template_value("Head") + file.template_value("Drill");
    // Records the read for the run, so later builds of it see reused().
    read.done();
}

// The message of the build that fails; empty when it does not.
std::string build_error(std::string& head) {
    // Each build starts its own count of empty lines.
    reset_scheme_use();
    try {
        load_head(head);
        check_scheme_use(head);
        return {};
    } catch (const rt::EFileError& e) {
        return e.what();
    }
}

TEST_F(SchemeFileTest, ARunReadsEachSchemeOnceAndEveryBuildOfItSeesThatRead) {
    write_scheme("tcn_scheme", "[General]\r\nHead=first\r\n");
    std::string head;
    {
        // The run scope lets each scheme be read once; after it ends the next build reads the file
        // again.
        const ScopedSchemeReads run;
        EXPECT_EQ(build_error(head), "");
        write_scheme("tcn_scheme", "[General]\r\nHead=second\r\n");
        EXPECT_EQ(build_error(head), "");
        // "first" although the file now says "second": the second build reused the run's read.
        EXPECT_EQ(head, "first\r\nempty\r\n");
        // The second build's check hears of the template the file lacks, as the first one did.
        EXPECT_EQ(scheme_use().empty_lines, 1);
    }
    EXPECT_EQ(build_error(head), "");
    EXPECT_EQ(head, "second\r\nempty\r\n") << "the next run reads the file afresh";

    // A file that is missing, or no scheme file, at the run's first build fails each build of it.
    const struct {
        const char* name;
        std::optional<std::string> file;
    } broken[] = {{"missing", std::nullopt}, {"garbage", "\x89PNG\r\n\x1A\n"}};
    for (const auto& b : broken) {
        SCOPED_TRACE(b.name);
        std::filesystem::remove(schemes() / "tcn_scheme");
        if (b.file) write_scheme("tcn_scheme", *b.file);
        // The failure met at the run's first build is kept for the run, so a file mended later
        // does not change its later builds.
        const ScopedSchemeReads run;
        const std::string first = build_error(head);
        // The error names the file in the scheme folder.
        EXPECT_THAT(first, ::testing::HasSubstr(schemes().string()));
        write_scheme("tcn_scheme", "[General]\r\nHead=mended\r\n");
        EXPECT_EQ(build_error(head), first);
    }
}

TEST_F(SchemeFileTest, TheFolderSettingIsJoinedWithoutASeparator) {
    write_scheme("tcn_scheme", "[General]\r\nHead=H\r\n");
    config->set_dir_ExportSchemes("%program_CNC%\\ExportSchemes");
    // The path is the folder setting and the name joined with no separator in between.
    EXPECT_EQ(scheme_file_path("tcn_scheme"), config->get_dir_ExportSchemes() + "tcn_scheme");
    // No file exists at that joined path yet.
    EXPECT_THROW(open_scheme_file("tcn_scheme"), rt::EFileError);
    // A file beside the folder whose name begins with the folder's name is the one read.
    rt::write_file_bytes(home / "Plugins" / "CNC" / "ExportSchemestcn_scheme", "[General]\r\nHead=beside\r\n");
    EXPECT_EQ(open_scheme_file("tcn_scheme").template_value("Head"), "beside\r\n");
}

}  // namespace
}  // namespace export_test
