/*
 * Tests for the pieces below an export run: crlf_lines, the exporter registry keyed by format
 * string, the operations a base exporter does not provide, and the fake text exporter's file and
 * text forms. Registry tests finish with release_exporter_registry so their registrations do not
 * reach later tests. Text tests build one program in the fixture and write under out(), which
 * SetUp creates.
 */
#include "cnc/export/exporter.h"

#include "cnc/export/exporter_registry.h"
#include "cnc/export/machine_file.h"
#include "export_fixture.h"
#include "platform/runtime/code_page.h"

namespace export_test {
namespace {

// Adds nothing to CBmpExporter, so it is a registrable exporter whose text and file forms are
// inherited and throw EAbstractError.
class CPictureOnly : public CBmpExporter {};

// Machine files end every line with CR LF, whatever ended it in the built text, and the last
// line too; an empty text stays empty.
TEST(MachineFile, LinesEndWithCrLf) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},           {"a", "a\r\n"},           {"a\n", "a\r\n"},         {"a\r\nb", "a\r\nb\r\n"},
        {"a\rb\r", "a\r\nb\r\n"}, {"\n\n", "\r\n\r\n"},     {"a\n\r\nb", "a\r\n\r\nb\r\n"}, {"\r\r\n", "\r\n\r\n"},
    };
    // On failure the input text is printed beside the mismatch.
    for (const auto& [text, file] : cases) EXPECT_EQ(crlf_lines(text), file) << text;
}

TEST(ExporterRegistry, KeysAreExactAndSorted) {
    std::vector<ComPtr<IExporter>> made;
    for (const char* key : {"bmp", "jpg", "dxf", "tcn", "xcs", "pgmx", "hop", "mpr", "bpp", "tlf", "fmc", "xml", "f4g"}) {
        made.push_back(make_object<CPictureOnly>());
        RegisterExporter(key, made.back());
    }
    auto registry = ExporterRegistry();
    std::vector<std::string> keys;
    for (int i = 0; i < registry->count(); ++i) keys.push_back(registry->get_key(i));
    // The keys come back sorted, whatever order they were registered in.
    EXPECT_EQ(keys, (std::vector<std::string>{"bmp", "bpp", "dxf", "f4g", "fmc", "hop", "jpg", "mpr", "pgmx", "tcn",
                                              "tlf", "xcs", "xml"}));
    EXPECT_TRUE(same_object(FindExporter("dxf").get(), made[2].get()));
    try {
        // Lookup is exact: "DXF" does not find "dxf" and throws EDictionary.
        FindExporter("DXF");
        ADD_FAILURE();
    } catch (const EDictionary& e) {
        EXPECT_STREQ(e.what(), "key not in dict");
    }

    auto second = make_object<CPictureOnly>();
    // Registering a known key again replaces its exporter; the count stays 13.
    RegisterExporter("dxf", second);
    EXPECT_EQ(registry->count(), 13);
    EXPECT_TRUE(same_object(FindExporter("dxf").get(), second.get()));

    UnregisterExporter("dxf");
    // Unregistering a key that is gone throws.
    EXPECT_THROW(UnregisterExporter("dxf"), EDictionary);
    release_exporter_registry();
}

TEST(ExporterRegistry, TheRegistryOwnsTheExporters) {
    auto exporter = make_object<CPictureOnly>();
    RegisterExporter("bmp", exporter);
    // The reference count is taken while the exporter is registered. Unregistering lowers it by
    // exactly one, the registry's own reference.
    const int held = exporter->ref_count();
    UnregisterExporter("bmp");
    EXPECT_EQ(exporter->ref_count(), held - 1);
    release_exporter_registry();
}

TEST(Exporters, OperationsAFormatDoesNotProvideRaise) {
    auto picture = make_object<CPictureOnly>();
    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
    std::string text = "stale";
    EXPECT_THROW(picture->ExportToText(program, text), EAbstractError);
    // The output was "stale", so ExportToText cleared it before throwing.
    EXPECT_EQ(text, "");
    EXPECT_THROW(picture->ExportToFile("x", program), EAbstractError);
    EXPECT_THROW(picture->ExportPicture("x", program, nullptr), EAbstractError);
}

class TextExporterTest : public ExportTest {
protected:
    std::string file(const std::string& name) { return (out() / name).string(); }
    void SetUp() override {
        ExportTest::SetUp();
        std::filesystem::create_directories(out());
    }
    ComPtr<IProgramCNC> program = new_program("", "ProgramNr0001", "Drills and cuts");
};

TEST_F(TextExporterTest, FilesHoldCrLfLinesInTheCodePage) {
    struct Case {
        const char* text;
        const char* bytes;
    };
    // Every line end becomes CR LF, a missing last one is added, and an empty text stays empty. A
    // character that code page 1250 cannot hold is written as "?".
    const Case cases[] = {
        {"a\nb", "a\r\nb\r\n"},
        {"a\r\n\rb\r", "a\r\n\r\nb\r\n"},
        {"", ""},
        {"\xC5\x82\xC3\xB3\xC5\xBC" "ko \xE4\xB8\xAD", "\xB3\xF3\xBFko ?\r\n"},  // "łóżko 中" in 1250
        // Texts that are their bytes already, and near misses of that.
        {"a\r\nb\r\n", "a\r\nb\r\n"},
        {"\r\n", "\r\n"},
        {"a\r\nb", "a\r\nb\r\n"},
        {"a\r\nb\r", "a\r\nb\r\n"},
        {"a\nb\r\n", "a\r\nb\r\n"},
        {"\nb\r\n", "\r\nb\r\n"},
        {"a\rb\r\n", "a\r\nb\r\n"},
        {"\xC5\x82\r\n", "\xB3\r\n"},
        {"!", "!\r\n"},
        {"\xC5\x82\r\nb", "\xB3\r\nb\r\n"},
    };
    const rt::CodePage previous = rt::system_code_page();
    // The code page is set process-wide and is put back after the loop so later tests keep theirs.
    rt::set_system_code_page(rt::CodePage::windows_1250);
    for (const Case& c : cases) {
        fake->main_text = c.text;
        EXPECT_TRUE(fake->ExportToFile(file("m.txt"), program)) << c.text;
        EXPECT_EQ(read(out() / "m.txt"), c.bytes) << c.text;
    }
    rt::set_system_code_page(previous);
}

TEST_F(TextExporterTest, AnEmptyReverseTextWritesNoFile) {
    fake->reverse_text = "";
    // An empty reverse text still returns true, but no file is made.
    EXPECT_TRUE(fake->ExportReverseToFile(file("r.txt"), program));
    EXPECT_FALSE(std::filesystem::exists(out() / "r.txt"));
    fake->reverse_text = "\r\n";
    // "\r\n" is not empty, so it is written as it stands.
    EXPECT_TRUE(fake->ExportReverseToFile(file("r.txt"), program));
    EXPECT_EQ(read(out() / "r.txt"), "\r\n");
}

TEST_F(TextExporterTest, TextFormsReturnTheTextUnchangedOrFalse) {
    std::string text;
    fake->main_text = "a\nb";
    EXPECT_TRUE(fake->ExportToText(program, text));
    // The text form returns the built text without turning its line ends into CR LF.
    EXPECT_EQ(text, "a\nb");
    fake->fail = true;
    EXPECT_FALSE(fake->ExportToText(program, text));
    // On failure it returns false and leaves the output empty.
    EXPECT_EQ(text, "");
    fake->reverse_text = "r";
    EXPECT_TRUE(fake->ExportReverseToText(program, text));
    EXPECT_EQ(text, "r");
    // While fail stays set, the file form throws instead of returning false.
    EXPECT_THROW(fake->ExportToFile(file("m.txt"), program), Exception);
}

TEST_F(TextExporterTest, EachSideBuildsWithItsProgramTable) {
    fake->main_text.reset();
    fake->reverse_text = "[CNCProgram.Has_revers]";
    std::string text;
    fake->ExportToText(program, text);
    // Building the main side leaves the program table saying "0" for Has_revers.
    EXPECT_EQ(PreprocessorInstance().aplly("[CNCProgram.Has_revers]"), "0");
    // The fake's reverse text is a template; the table of the reverse side says "REV".
    fake->ExportReverseToText(program, text);
    EXPECT_EQ(PreprocessorInstance().aplly(text), "REV");
}

}  // namespace
}  // namespace export_test
