/*
 * Tests the PGMX export, which writes the XCS script to a private folder and runs an external
 * converter on it to produce the target. The first two tests check split_command_line on its own,
 * and that quoted_argument always round-trips through it. The PgmxTest cases build
 * converter_command_line from the scheme record and run CPGMX against the converter at
 * PGMX_CONVERTER_STUB. They check where targets land, that nothing is left in the private folder,
 * how the reverse side is exported, and how failures are handled. PgmxTest points TMPDIR at a
 * folder under home, so temp_left_empty can see the exporter's folders go, and restores it
 * afterwards.
 */
#include "cnc/formats/pgmx_exporter.h"

#include <gmock/gmock.h>

#include "cnc/formats/converter_command.h"
#include "xcs_test_fixture.h"

namespace xcs_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace fs = std::filesystem;

// Quotes group blanks and may join text into one word. Backslashes only escape before a quote, so
// three before a quote give one backslash and a literal quote. Two before a closing quote give one
// backslash. Inside quotes, "" gives a quote, and a bare "" gives an empty word. A tab separates
// words, and a line of blanks gives no words.
TEST(ConverterCommand, SplitAsTheConvertersPlatformReadsIt) {
    const struct {
        const char* line;
        std::vector<std::string> words;
    } cases[] = {
        {R"("/opt/my conv" --fast -t "T" -i "/a b/in.xcs" -o "o")",
         {"/opt/my conv", "--fast", "-t", "T", "-i", "/a b/in.xcs", "-o", "o"}},
        {R"("empty"empty -t "empty")", {"empty", "empty", "-t", "empty"}},
        {R"(C:\tools\conv.exe x)", {R"(C:\tools\conv.exe)", "x"}},
        {R"(p a\\\"b "c\\" d""e "f""g" "" 	tab\\x)", {"p", R"(a\"b)", R"(c\)", "de", R"(f"g)", "", R"(tab\\x)"}},
        {"  ", {}},
    };
    for (const auto& c : cases) EXPECT_THAT(split_command_line(c.line), ElementsAreArray(c.words)) << c.line;
}

// The values include empty ones, values ending in backslashes, and values with quotes and " -o "
// inside. Each must come back from quoted_argument and splitting as exactly one word, unchanged.
TEST(ConverterCommand, EveryValueComesBackAsTheArgumentItWas) {
    const std::string values[] = {
        "plain", "", "a b", R"(C:\tools\)", R"(C:\tools\\)", R"(Door" -o "injected)", R"(quote at end")",
        R"(\"both\\")", R"(x\y\\z)", "\t tab", R"("")",
    };
    for (const std::string& value : values) {
        const std::string line = "conv " + quoted_argument(value) + " -o " + quoted_argument(value + ".pgmx");
        EXPECT_THAT(split_command_line(line), ElementsAre("conv", value, "-o", value + ".pgmx")) << line;
    }
}

class PgmxTest : public XcsTest {
protected:
    void SetUp() override {
        XcsTest::SetUp();
        // The exporter's private folders are made here, so that the test sees them go.
        temp = home / "tmp";
        fs::create_directories(temp);
        // The earlier TMPDIR is kept so that TearDown can put it back; an empty string means none
        // was set.
        if (const char* previous = std::getenv("TMPDIR")) previous_tmpdir = previous;
        ::setenv("TMPDIR", temp.c_str(), 1);
        fs::create_directories(home / "out");
        target = home / "out" / "panel.pgmx";
    }
    void TearDown() override {
        if (previous_tmpdir.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", previous_tmpdir.c_str(), 1);
        XcsTest::TearDown();
    }

    // The converter's tools file is always Tools.txt; the path and parameters vary by test.
    void use_converter(const std::string& program, const std::string& parameters = "") {
        use_scheme(xcs_scheme_text(false, "XConverterPath=" + program + "\r\nConverterParameters=" + parameters +
                                              "\r\nConverterTools=Tools.txt\r\n"));
    }

    bool temp_left_empty() const { return fs::is_empty(temp); }

    fs::path temp;
    fs::path target;
    std::string previous_tmpdir;
};

TEST_F(PgmxTest, CommandLineIsBuiltExactly) {
    // Each key missing from the scheme gives "empty". The path and the tools are quoted, while the
    // parameters follow the path unquoted.
    use_scheme("[General]\r\n");
    LoadXcsScheme(pgmx_scheme_record);
    EXPECT_EQ(converter_command_line(pgmx_scheme_record, "/t/in.xcs", "/o/a b.pgmx"),
              R"("empty"empty -t "empty" -i "/t/in.xcs" -o "/o/a b.pgmx")");
    // Blanks at the ends of a value are dropped unless it stands between quotes.
    use_converter("/opt/conv/convert", "\" --fast\"");
    LoadXcsScheme(pgmx_scheme_record);
    EXPECT_EQ(converter_command_line(pgmx_scheme_record, "/t/in.xcs", "/o/p.pgmx"),
              R"("/opt/conv/convert" --fast -t "Tools.txt" -i "/t/in.xcs" -o "/o/p.pgmx")");
}

TEST_F(PgmxTest, ToolsEndingInABackslashAndTargetsWithQuotesStayOneArgumentEach) {
    use_scheme(xcs_scheme_text(false, "XConverterPath=/opt/conv\r\nConverterParameters=\" --fast\"\r\n"
                                      "ConverterTools=C:\\tools\\\r\n"));
    LoadXcsScheme(pgmx_scheme_record);
    const std::string target = R"(/o/Door" -o "injected_R.pgmx)";
    // A tools folder ending in a backslash must not escape the closing quote. A target holding
    // quotes and " -o " must stay one argument and must not add another output.
    EXPECT_THAT(split_command_line(converter_command_line(pgmx_scheme_record, "/t/a b\\in.xcs", target)),
                ElementsAre("/opt/conv", "--fast", "-t", R"(C:\tools\)", "-i", R"(/t/a b\in.xcs)", "-o", target));
}

TEST_F(PgmxTest, TheConverterTurnsTheScriptIntoTheTarget) {
    use_converter(PGMX_CONVERTER_STUB);
    const auto program = program_file("xcs_drillings.xml");
    const auto exporter = new_pgmx_exporter();
    std::string script;
    // The expected file is the converter's two leading lines followed by this XCS script, byte for
    // byte.
    ASSERT_TRUE(make_object<CXCS>()->ExportToText(program, script));
    // A name with quotes and blanks is one argument: the target lands where it was asked for.
    for (const fs::path& file : {target, home / "out" / R"(Door" -o "injected.pgmx)"}) {
        EXPECT_TRUE(exporter->ExportToFile(file.string(), program)) << file;
        EXPECT_EQ(rt::read_file_bytes(file), "PGMX stand-in\r\ntools: Tools.txt\r\n" + script);
    }
    // Exactly two files: the quoted name made no extra "injected" file.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "out"), fs::directory_iterator()), 2);
    EXPECT_TRUE(temp_left_empty());
    std::string text;
    // PGMX is only written through the converter to a file, so asking for text throws.
    EXPECT_THROW(exporter->ExportToText(program, text), EAbstractError);
}

// The example settings name the converter stand-in without a folder: it is found on the PATH.
TEST_F(PgmxTest, TheExampleSettingsConvertWithTheStandIn) {
    config->set_dir_ExportSchemes((home / "Plugins/CNC/ExportSchemes/").string());
    config->set_file_xcs_scheme("xcs_scheme");
    // PATH is put back before the ASSERT, so that a failed assertion cannot leave the converter's
    // folder at the front of PATH.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (fs::path(PGMX_CONVERTER_STUB).parent_path().string() + ":" + path).c_str(), 1);
    const bool written = new_pgmx_exporter()->ExportToFile(target.string(), program_file("xcs_drillings.xml"));
    ::setenv("PATH", path.c_str(), 1);
    ASSERT_TRUE(written);
    const std::string pgmx = rt::read_file_bytes(target);
    EXPECT_THAT(pgmx, StartsWith("PGMX stand-in\r\ntools: Tools.txt\r\nSetMachiningParameters("));
    EXPECT_THAT(pgmx, HasSubstr("\r\nSelectWorkplane(\"Top\");\r\n"
                                "CreateDrill(\"Otwor(1)\", 100, 50, 12, 8, \"Dowel _8_\", \"Drill 8\");\r\n"));
    EXPECT_TRUE(temp_left_empty());
}

TEST_F(PgmxTest, ReverseSideOnlyWithDrillingsOnTheReverseFace) {
    use_converter(PGMX_CONVERTER_STUB);
    const auto program = program_file("xcs_drillings.xml");
    const fs::path reverse = home / "out" / "panel_R.pgmx";
    const auto exporter = new_pgmx_exporter();
    // Without the separate setting the reverse export returns false and writes no file.
    EXPECT_FALSE(exporter->ExportReverseToFile(reverse.string(), program));  // not exported separately
    EXPECT_FALSE(fs::exists(reverse));

    config->set_reverse_export_as_separate(true);
    EXPECT_TRUE(exporter->ExportReverseToFile(reverse.string(), program));
    EXPECT_THAT(rt::read_file_bytes(reverse), HasSubstr("PLANE(\"Top\");\r\nDRILL(\"Hinge cup(10)\""));
    EXPECT_TRUE(temp_left_empty());
}

TEST_F(PgmxTest, NoConverterIsStartedForAnEmptyReverseScript) {
    use_converter("/no/such/converter");
    config->set_reverse_export_as_separate(true);
    const auto program = panel_with("");
    // The converter path does not exist, so starting it would add a message. The empty message
    // list shows that an empty reverse script never starts the converter.
    EXPECT_FALSE(new_pgmx_exporter()->ExportReverseToFile((home / "out" / "p_R.pgmx").string(), program));
    EXPECT_TRUE(messages().empty());
}

// A target left from an earlier export is gone before the converter runs, so that a failed
// conversion is never taken for a good one.
TEST_F(PgmxTest, FailuresLeaveNoTargetAndAreReported) {
    const auto program = program_file("xcs_drillings.xml");
    // In the first case the converter writes no output, so the export returns false with no
    // message. A converter that cannot be started throws EConverterError and adds one error
    // message. A converter that hangs is stopped after the limit given to CPGMX, and its message
    // shows the 300 ms limit as "0 s".
    const struct {
        std::string program, parameters;
        bool raises;
        const char* message;
        std::chrono::milliseconds limit;  // short only where the converter hangs: a loaded machine starts it slowly
    } cases[] = {
        {PGMX_CONVERTER_STUB, "\" --no-output\"", false, "", std::chrono::seconds(4)},
        {"/no/such/converter", "", true, "PGMX - the converter could not be started: /no/such/converter",
         std::chrono::seconds(4)},
        {PGMX_CONVERTER_STUB, "\" --hang\"", true, "PGMX - the converter did not end within 0 s and was stopped: ",
         std::chrono::milliseconds(300)},
    };
    for (const auto& c : cases) {
        message_list->Clear();
        use_converter(c.program, c.parameters);
        // An old target is written before each case, so the check below proves the export removed
        // it.
        rt::write_file_bytes(target, "old program");
        const auto exporter = make_object<CPGMX>(c.limit);
        const auto started = std::chrono::steady_clock::now();
        if (c.raises) {
            EXPECT_THROW(exporter->ExportToFile(target.string(), program), EConverterError) << c.parameters;
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_THAT(messages()[0], StartsWith(c.message));
            EXPECT_EQ(message_list->Info(0).i_state, isError_);
        } else {
            EXPECT_FALSE(exporter->ExportToFile(target.string(), program));
            EXPECT_TRUE(messages().empty());
        }
        // The 8-second bound catches a hanging converter that was not stopped.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8)) << c.program << c.parameters;
        EXPECT_FALSE(fs::exists(target)) << c.program << c.parameters;
        EXPECT_TRUE(temp_left_empty());
    }
}

}  // namespace
}  // namespace xcs_test
