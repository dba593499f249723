#include "platform/runtime/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>

#include "platform/runtime/code_page.h"
#include "platform/runtime/tests/test_files.h"

namespace rt {
namespace {

using testing::TempDir;

TEST(IniFile, ReadsAndWritesTheSystemCodePageUnlessItCannotHoldTheText) {
    TempDir dir;
    const auto path = dir / "setup.ini";
    // "łódź" in Windows-1250, and a comment the program must keep.
    write_file_bytes(path, "; \xB3\xF3" "d\x9F\r\n[Config]\r\nCity=\xB3\xF3" "d\x9F\r\n");
    set_system_code_page(CodePage::windows_1250);

    IniFile ini(path);
    EXPECT_EQ(ini.encoding(), TextEncoding::ansi);
    EXPECT_EQ(ini.read_string("config", "city", ""), "\xC5\x82\xC3\xB3" "d\xC5\xBA");

    ini.write_string("Config", "Street", "\xC5\x81\xC4\x85kowa");  // "Łąkowa"
    EXPECT_EQ(read_file_bytes(path),
              "; \xB3\xF3" "d\x9F\r\n[Config]\r\nCity=\xB3\xF3" "d\x9F\r\nStreet=\xA3\xB9kowa\r\n");

    // No 中 in 1250: the file turns UTF-16 rather than write "?".
    ini.write_string("Config", "Street", "\xE4\xB8\xAD");
    EXPECT_EQ(read_file_bytes(path),
              encode_text("; \xC5\x82\xC3\xB3" "d\xC5\xBA\r\n[Config]\r\nCity=\xC5\x82\xC3\xB3" "d\xC5\xBA\r\n"
                          "Street=\xE4\xB8\xAD\r\n",
                          TextEncoding::utf16le_bom));
    EXPECT_EQ(IniFile(path).read_string("Config", "Street", ""), "\xE4\xB8\xAD");
}

TEST(IniFile, WritesUtf16BackAsUtf16) {
    TempDir dir;
    const auto path = dir / "utf16.ini";
    write_file_bytes(path, encode_text("[S]\r\nName=\xC5\x82\r\n", TextEncoding::utf16le_bom));

    IniFile ini(path);
    EXPECT_EQ(ini.encoding(), TextEncoding::utf16le_bom);
    EXPECT_EQ(ini.read_string("S", "Name", ""), "\xC5\x82");
    ini.write_string("S", "Other", "\xE4\xB8\xAD");
    EXPECT_EQ(read_file_bytes(path), encode_text("[S]\r\nName=\xC5\x82\r\nOther=\xE4\xB8\xAD\r\n",
                                                 TextEncoding::utf16le_bom));
}

// Whatever a file begins with, an edit saves it so that it reads back as the text that was read
// plus the edit: a mark is never lost, and no bytes written after it or in its place pass for another.
TEST(IniFile, AnEditedFileReadsBackAsItWasReadWhateverItBeginsWith) {
    TempDir dir;
    const auto path = dir / "setup.ini";
    const std::string tail = "\r\n[Config]\r\nk=1\r\n";
    const struct {
        const char* name;
        std::optional<TextEncoding> mark;
    } marks[] = {{"none", std::nullopt},
                 {"UTF-8", TextEncoding::utf8_bom},
                 {"UTF-16 LE", TextEncoding::utf16le_bom},
                 {"UTF-16 BE", TextEncoding::utf16be_bom}};
    const std::string awkward[] = {
        "\xFF\xFE;",      "\xFE\xFF;",    "\xEF\xBB\xBF;",         "\xC3\x28",  "\xC5\x82",
        "\x80\x81\x9F",   "\xED\xA0\x80", std::string("\x00\xD8", 2), "\xFF",      "",
    };
    for (const CodePage page : {CodePage::windows_1250, CodePage::windows_1252}) {
        set_system_code_page(page);
        for (const auto& mark : marks) {
            for (const std::string& bytes : awkward) {
                SCOPED_TRACE(std::string(mark.name) + " mark, then bytes of \"" + bytes + "\", code page " +
                             std::to_string(static_cast<int>(page)));
                const std::string body = mark.mark ? encode_text(tail, *mark.mark) : tail;
                const std::size_t mark_size = !mark.mark ? 0 : *mark.mark == TextEncoding::utf8_bom ? 3 : 2;
                write_file_bytes(path, body.substr(0, mark_size) + bytes + body.substr(mark_size));

                IniDocument expected(decode_text(read_file_bytes(path), TextEncoding::ansi).text);
                expected.write_string("Export", "key", "tcn");
                IniFile(path).write_string("Export", "key", "tcn");
                EXPECT_EQ(IniFile(path).document().text(), expected.text());
                if (mark.mark) {
                    EXPECT_EQ(bom_encoding(read_file_bytes(path)), mark.mark) << "the mark is kept";
                }
            }
        }
    }
    set_system_code_page(CodePage::windows_1250);
    // A text whose first letters are the code page's bytes of a mark ("˙ţ", "ţ˙", "ď»ż").
    for (const std::string text : {"\xCB\x99\xC5\xA3;\r\n[S]\r\n", "\xC5\xA3\xCB\x99;\r\n[S]\r\n",
                                   "\xC4\x8F\xC2\xBB\xC5\xBC;\r\n[S]\r\n"}) {
        save_ini_document(IniDocument(text), path);
        EXPECT_EQ(IniFile(path).document().text(), text);
    }
}

TEST(IniFile, EveryWriteStartsFromTheFileOnDisk) {
    TempDir dir;
    const auto path = dir / "shared.ini";
    IniFile first(path);
    EXPECT_TRUE(first.sections().empty());  // a missing file reads as empty

    first.write_string("A", "k", "1");
    IniFile second(path);
    second.write_string("B", "k", "2");
    first.write_string("A", "k", "3");  // must not drop what `second` wrote
    EXPECT_EQ(read_file_bytes(path), "[A]\r\nk=3\r\n\r\n[B]\r\nk=2\r\n");
}

TEST(IniFile, SavingADocumentTheFileAlreadyHoldsLeavesTheFileAlone) {
    TempDir dir;
    const auto path = dir / "catalogue.ini";
    write_file_bytes(path, "[S]\r\nk=1\r\n");
    const auto inode = [&] {
        struct stat st {};
        EXPECT_EQ(::stat(path.c_str(), &st), 0);
        return st.st_ino;
    };
    const auto before = inode();
    save_ini_document(IniDocument("[S]\r\nk=1\r\n"), path);
    EXPECT_EQ(inode(), before);  // a written file is a new one, renamed over the old

    // Same text, other bytes (UTF-16 asked for): written.
    save_ini_document(IniDocument("[S]\r\nk=1\r\n"), path, TextEncoding::utf16le_bom);
    EXPECT_EQ(read_file_bytes(path), encode_text("[S]\r\nk=1\r\n", TextEncoding::utf16le_bom));
    save_ini_document(IniDocument("[S]\r\nk=2\r\n"), path);
    EXPECT_EQ(read_file_bytes(path), "[S]\r\nk=2\r\n");
}

TEST(IniFile, DeletingFromAMissingFileCreatesNothing) {
    TempDir dir;
    IniFile ini(dir / "none.ini");
    ini.delete_key("S", "k");
    ini.erase_section("S");
    EXPECT_FALSE(std::filesystem::exists(dir / "none.ini"));
}

TEST(IniFile, ReportsFilesItCannotWriteOrRead) {
    TempDir dir;
    IniFile ini(dir / "no such folder" / "x.ini");
    EXPECT_THROW(ini.write_string("S", "k", "v"), EFileError);
    EXPECT_THROW(IniFile{dir.path()}, EFileError);  // a folder is no INI file
}

}  // namespace
}  // namespace rt
