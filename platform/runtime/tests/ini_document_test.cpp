/*
 * Tests IniDocument, which parses ini text, answers reads and edits the text in place. Section and
 * key names match without regard to case, also beyond ASCII. The first section of a name and the
 * first key within it are the ones read, so later duplicates stay hidden. Values are trimmed, lose
 * one matching pair of quotes and are cut at 2047 characters. Writes change the found line or add
 * one at the end of its section, or add a new section at the end. Values that would read back
 * differently are quoted, and the line break style is kept. Invalid names or values are refused.
 */
#include "platform/runtime/ini_document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rt {
namespace {

const char* const profile =
    "; Name=commented out\r\n"
    "[General]\r\n"
    "  Name =  Value with spaces  \r\n"
    "name=second occurrence\r\n"
    "Quoted=\"  padded  \"\r\n"
    "Single='x'\r\n"
    "Mixed=\"abc'\r\n"
    "Lone=\"\r\n"
    "Inline=abc ; not a comment\r\n"
    "Escapes=C:\\new\\table\r\n"
    "Empty=\r\n"
    "Equals=a=b\r\n"
    "NoEquals line\r\n"
    "=no name\r\n"
    "\r\n"
    "[general]\r\n"
    "Other=hidden by the first section\r\n"
    "[ Second ]\r\n"
    "Key=v2\r\n";

struct FindCase {
    const char* section;
    const char* key;
    std::optional<std::string> expected;
};

// Only quotes that pair up at both ends are removed, and ';' after a value is part of it.
// "NoEquals line" is no key at all.
TEST(IniDocument, FollowsTheProfileRules) {
    const IniDocument doc(profile);
    const FindCase cases[] = {
        {"GENERAL", "NAME", "Value with spaces"},  // case, trimming, first key wins
        {"General", "quoted", "  padded  "},         // quotes removed, inner blanks kept
        {"General", "Single", "x"},
        {"General", "Mixed", "\"abc'"},              // only a matching pair is removed
        {"General", "Lone", "\""},
        {"General", "Inline", "abc ; not a comment"},
        {"General", "Escapes", "C:\\new\\table"},
        {"General", "Empty", ""},
        {"General", "Equals", "a=b"},
        {"General", "Other", std::nullopt},          // the second [general] is never read
        {"second", "key", "v2"},                     // blanks inside the brackets do not count
        {"General", "NoEquals line", std::nullopt},
        {"General", "; Name", std::nullopt},
        {"General", "Missing", std::nullopt},
        {"Missing", "Name", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(doc.find(c.section, c.key), c.expected) << c.section << "/" << c.key;
}

// The limit counts characters, so 2047 two-byte characters give 4094 bytes. A value of exactly
// 2047 characters is kept whole.
TEST(IniDocument, CutsValuesAt2047Characters) {
    const std::string ascii(3000, 'a');
    std::string polish;
    for (int i = 0; i < 3000; ++i) polish += "\xC5\x82";  // "ł": two bytes, one character
    const IniDocument doc("[S]\nA=" + ascii + "\nB=\"" + polish + "\"\nC=" + std::string(2047, 'c') + "\n");
    EXPECT_EQ(doc.read_string("S", "A", ""), std::string(2047, 'a'));
    // The expected value has no leading quote, so quotes come off before the cut.
    EXPECT_EQ(doc.read_string("S", "B", ""), polish.substr(0, 2 * 2047));
    EXPECT_EQ(doc.read_string("S", "C", "").size(), 2047u);
}

TEST(IniDocument, ReadsNumbersAndFlags) {
    const IniDocument doc(
        "[N]\nHex=$1F\nHex0x=0x1f\nNeg=-12\nSpaced=  42  \nPattern=$FFFFFFFF\nTooBig=99999999999\n"
        "Bad=12abc\nEmpty=\nTwo=2\nZero=0\nHalf=1.5\nComma=1,5\nQuotedNumber=\"7\"\n");
    struct IntCase {
        const char* key;
        std::int32_t expected;
    };
    // "$" and "0x" mark hex. $FFFFFFFF fits 32 bits as -1, while 99999999999 does not fit and
    // gives the default -5. Trailing junk, an empty value or a missing key also give the default,
    // and quotes are stripped before parsing.
    for (const auto& c : {IntCase{"Hex", 31}, {"hex0X", 31}, {"Neg", -12}, {"Spaced", 42}, {"Pattern", -1},
                          {"TooBig", -5}, {"Bad", -5}, {"Empty", -5}, {"Missing", -5}, {"QuotedNumber", 7}})
        EXPECT_EQ(doc.read_integer("n", c.key, -5), c.expected) << c.key;

    // Any non-zero integer reads as true and 0 as false. A value that is no integer gives the
    // default.
    EXPECT_TRUE(doc.read_bool("N", "Two", false));
    EXPECT_FALSE(doc.read_bool("N", "Zero", true));
    EXPECT_TRUE(doc.read_bool("N", "Bad", true));

    EXPECT_EQ(doc.read_float("N", "Half", -1), 1.5);
    // "1,5" is unreadable with the default point separator, so -1 is returned. Passing "," reads
    // it as 1.5.
    EXPECT_EQ(doc.read_float("N", "Comma", -1), -1);
    EXPECT_EQ(doc.read_float("N", "Comma", -1, ","), 1.5);
    EXPECT_EQ(doc.read_float("N", "Empty", -1), -1);
}

TEST(IniDocument, ListsSectionsAndKeysOnce) {
    const IniDocument doc(profile);
    // Each name is listed once, in its first spelling and without the blanks inside the brackets.
    // The hidden "[general]" and its "Other" are left out.
    EXPECT_EQ(doc.sections(), (std::vector<std::string>{"General", "Second"}));
    EXPECT_EQ(doc.keys("general"), (std::vector<std::string>{"Name", "Quoted", "Single", "Mixed", "Lone", "Inline",
                                                              "Escapes", "Empty", "Equals"}));
    EXPECT_TRUE(doc.keys("Missing").empty());
    EXPECT_TRUE(doc.section_exists("SECOND"));
    EXPECT_FALSE(doc.section_exists("Third"));
}

TEST(IniDocument, WritesInPlaceAndKeepsEverythingElse) {
    IniDocument doc(
        "; settings\r\n"
        "[Config]\r\n"
        "A = 1 ; old\r\n"
        "B=2\r\n"
        "\r\n"
        "[Other]\r\n"
        "X=y\r\n");
    // The found line keeps its key spelling and the blanks around '='. The whole old value,
    // including " ; old", is replaced. New keys go after a section's last key and before its blank
    // line, and a new section gets a blank line before it.
    doc.write_string("config", "a", "5");
    doc.write_integer("Config", "C", -3);
    doc.write_bool("Other", "Flag", true);
    doc.write_float("New", "Half", 0.5);
    doc.write_float("New", "Comma", 2.25, ",");
    EXPECT_EQ(doc.text(),
              "; settings\r\n"
              "[Config]\r\n"
              "A = 5\r\n"
              "B=2\r\n"
              "C=-3\r\n"
              "\r\n"
              "[Other]\r\n"
              "X=y\r\n"
              "Flag=1\r\n"
              "\r\n"
              "[New]\r\n"
              "Half=0.5\r\n"
              "Comma=2,25\r\n");
}

TEST(IniDocument, WrittenValuesReadBackAsTheyWere) {
    struct Case {
        const char* value;
        const char* stored;
    };
    // A value with outer blanks, or one that starts and ends with the same quote, is wrapped in
    // double quotes so reading strips only the added pair. A lone, unpaired or mismatched quote is
    // stored as is, since reading would not strip it.
    const Case cases[] = {
        {"Oak", "Oak"},
        {"\"Oak\"", "\"\"Oak\"\""},
        {"' Birch '", "\"' Birch '\""},
        {" Birch ", "\" Birch \""},
        {"\tTab", "\"\tTab\""},
        {"  ", "\"  \""},
        {"\"", "\""},          // a lone quote encloses nothing
        {"\"Oak", "\"Oak"},    // neither does an unpaired one
        {"'Oak\"", "'Oak\""},  // nor two different ones
        {"O \"a\" k", "O \"a\" k"},
        {"", ""},
    };
    for (const Case& c : cases) {
        IniDocument doc;
        doc.write_string("S", "name", c.value);
        EXPECT_EQ(doc.text(), std::string("[S]\r\nname=") + c.stored + "\r\n") << c.value;
        // Reading the written text back must give the original value, not the default.
        EXPECT_EQ(IniDocument(doc.text()).read_string("S", "name", "default"), c.value);
    }
}

TEST(IniDocument, NamesTheLinesOfKeysAndOfWhatIsNoIniText) {
    const IniDocument doc(profile);
    // Returns 0 when either the section or the key is missing.
    EXPECT_EQ(doc.line_number("general", "NAME"), 3u);  // the first occurrence is the one read
    EXPECT_EQ(doc.line_number("Second", "Key"), 19u);
    EXPECT_EQ(doc.line_number("General", "Missing"), 0u);
    EXPECT_EQ(doc.line_number("Missing", "Key"), 0u);
    EXPECT_EQ(doc.unreadable_lines(), (std::vector<std::size_t>{13, 14}));
    EXPECT_EQ(IniDocument("\x89PNG\r\n\x1A\n[ok]\nk=v").unreadable_lines(), (std::vector<std::size_t>{1, 2}));
}

TEST(IniDocument, KeepsTheLineBreakStyleItWasGiven) {
    // LF text keeps LF for added lines, and no trailing break is added. An empty document uses
    // CRLF.
    IniDocument lf("[S]\nK=1");
    lf.write_string("S", "K", "2");
    lf.write_string("S", "L", "3");
    EXPECT_EQ(lf.text(), "[S]\nK=2\nL=3");

    IniDocument empty;
    empty.write_string("S", "K", "v");
    EXPECT_EQ(empty.text(), "[S]\r\nK=v\r\n");
}

TEST(IniDocument, DeletesEveryOccurrenceSoNoDuplicateSurfaces) {
    // delete_key removes every spelling of the key in the first [A] only, so the hidden [a] still
    // holds k=5 afterwards. erase_section removes every section of the name.
    IniDocument doc("[A]\nk=1\nK=2\nj=3\n[B]\nk=4\n[a]\nk=5\nz=6\n");
    doc.delete_key("a", "K");
    EXPECT_EQ(doc.find("A", "k"), std::nullopt);
    EXPECT_EQ(doc.find("B", "k"), "4");
    EXPECT_EQ(doc.text(), "[A]\nj=3\n[B]\nk=4\n[a]\nk=5\nz=6\n");

    doc.erase_section("A");
    EXPECT_EQ(doc.text(), "[B]\nk=4\n");
    EXPECT_FALSE(doc.section_exists("a"));
    doc.delete_key("Missing", "k");  // nothing to do, no error
    doc.erase_section("Missing");
    EXPECT_EQ(doc.text(), "[B]\nk=4\n");
}

// Reads between the edits: whatever a read remembered must not outlive the edit.
TEST(IniDocument, ReadsSeeEveryEdit) {
    // Each find below follows an edit, so a lookup remembered from before the edit would give
    // stale or shifted results.
    IniDocument doc("[A]\nk=1\n[B]\nk=2\n[a]\nk=3\nm=4\n");
    EXPECT_EQ(doc.find("a", "K"), "1");
    doc.write_string("A", "k", "5");
    EXPECT_EQ(doc.find("A", "k"), "5");
    doc.write_string("A", "n", "6");  // a new line moves the sections after it
    EXPECT_EQ(doc.find("B", "k"), "2");
    EXPECT_EQ(doc.find("A", "n"), "6");
    doc.delete_key("A", "k");
    EXPECT_EQ(doc.find("A", "k"), std::nullopt);  // the second [a] stays hidden
    EXPECT_EQ(doc.keys("A"), (std::vector<std::string>{"n"}));
    doc.erase_section("a");
    EXPECT_FALSE(doc.section_exists("A"));
    EXPECT_EQ(doc.sections(), (std::vector<std::string>{"B"}));
    // After the erase, "a" no longer exists, so the write creates a new section.
    doc.write_string("a", "m", "7");
    EXPECT_EQ(doc.find("A", "M"), "7");

    // The copy keeps its own text, so clearing doc leaves it untouched.
    const IniDocument copy = doc;
    doc.clear();
    EXPECT_EQ(doc.find("B", "k"), std::nullopt);
    EXPECT_EQ(copy.find("B", "k"), "2");
}

// Names are one name whatever their case, also beyond ASCII; the first spelling is the one listed.
TEST(IniDocument, FindsNamesWithoutRegardToCase) {
    // "ß" is not folded to "SS". The second spelling of the section is hidden, so "x" is not
    // found.
    const IniDocument doc("[Łódź]\nŻółw=1\nżÓŁW=2\nstraße=3\n[ŁÓDŹ]\nx=4\n");
    EXPECT_EQ(doc.find("łÓDŹ", "ŻÓŁW"), "1");
    EXPECT_EQ(doc.find("Łódź", "STRASSE"), std::nullopt);  // "ß" stays itself
    EXPECT_EQ(doc.find("Łódź", "STRAßE"), "3");
    EXPECT_EQ(doc.find("Łódź", "x"), std::nullopt);
    EXPECT_EQ(doc.sections(), (std::vector<std::string>{"Łódź"}));
    EXPECT_EQ(doc.keys("łódź"), (std::vector<std::string>{"Żółw", "straße"}));
}

TEST(IniDocument, RefusesWritesThatWouldChangeTheStructure) {
    struct Case {
        const char* section;
        const char* key;
        const char* value;
    };
    // A line break in a value, a key that is empty, holds '=' or starts with ';' or '[', and a
    // section that holds ']' or a line break or is blank would all change how the text parses.
    // Each write must throw and leave the text unchanged.
    for (const auto& c : {Case{"S", "K", "two\r\nlines"}, {"S", "K", "cr\ronly"}, {"S", "a=b", "v"},
                          {"S", "", "v"}, {"S", ";k", "v"}, {"S", "[k", "v"}, {"a]b", "K", "v"}, {" ", "K", "v"},
                          {"S\n", "K", "v"}}) {
        IniDocument doc("[S]\nK=1\n");
        EXPECT_THROW(doc.write_string(c.section, c.key, c.value), EIniError) << c.section << "/" << c.key;
        EXPECT_EQ(doc.text(), "[S]\nK=1\n");
    }
}

}  // namespace
}  // namespace rt
