/*
 * Checks line splitting and StringList: lookup of "name=value" lines by name without case, edits
 * by name, a sorted order that rejects duplicates, index checks that throw EListError, and saving
 * and loading files in an encoding. text() ends every line with CRLF, and a line without "=" has
 * an empty name.
 */
#include "platform/runtime/string_list.h"

#include <gtest/gtest.h>

#include "platform/runtime/exception.h"
#include "platform/runtime/tests/test_files.h"

namespace rt {
namespace {

using Lines = std::vector<std::string>;

TEST(SplitLines, BreaksAtCrLfCrAndLf) {
    struct Case {
        std::string text;
        Lines lines;
    };
    // Each CRLF, lone CR or lone LF ends one line. CR then LF is one break, but LF then CR is two,
    // and a final break adds no empty line.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},  // a final break adds no empty line
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\n\rb", {"a", "", "b"}},  // LF CR is two breaks
        {"a\r\r\nb", {"a", "", "b"}},
        {"\tx \r\n", {"\tx "}},
    };
    for (const auto& c : cases) EXPECT_EQ(split_lines(c.text), c.lines) << c.text;
}

TEST(StringList, LooksUpNamesWithoutCaseAndTheFirstMatchWins) {
    StringList list;
    list.set_text(
        "Alpha=1\r\nbeta=2\r\nALPHA=3\r\nno equals\r\n=x\r\n\xC5\x81\xC3\xB3"
        "d\xC5\xBA=5\r\n");
    EXPECT_EQ(list.value("alpha"), "1");
    EXPECT_EQ(list.value("\xC5\x82\xC3\xB3"
                         "d\xC5\xBA"),
              "5");  // "łódź" finds "Łódź"
    EXPECT_EQ(list.value("gamma"), "");
    EXPECT_EQ(list.index_of_name("BETA"), 1);
    // index_of_name matches names only, while index_of matches whole lines without case.
    EXPECT_EQ(list.index_of_name("no equals"), -1);
    EXPECT_EQ(list.name_at(3), "");
    EXPECT_EQ(list.value_at(4), "x");
    EXPECT_EQ(list.index_of("NO EQUALS"), 3);

    list.set_value("ALPHA", "9");  // replaces the first, spelled as asked
    list.set_value("gamma", "7");  // appends
    list.set_value("Beta", "");    // an empty value removes the line
    EXPECT_EQ(list.lines(), (Lines{"ALPHA=9", "ALPHA=3", "no equals", "=x",
                                   "\xC5\x81\xC3\xB3"
                                   "d\xC5\xBA=5",
                                   "gamma=7"}));
}

// Lines compare without case, so "a" and "B" are dropped as equal to "A" and "b", and "Ł" as equal
// to "ł". A sorted list throws on insert and set by index.
TEST(StringList, SortedListKeepsOrderAndDropsDuplicates) {
    StringList list(StringList::Order::sorted);
    for (const char* line : {"b", "A", "a", "C", "\xC5\x82", "\xC5\x81", "B"}) list.add(line);
    EXPECT_EQ(list.lines(), (Lines{"A", "b", "C", "\xC5\x82"}));
    EXPECT_EQ(list.add("c"), 2u);  // the index of the equal line it holds
    EXPECT_EQ(list.index_of("B"), 1);
    EXPECT_EQ(list.index_of("bb"), -1);
    EXPECT_THROW(list.insert(0, "x"), EListError);
    EXPECT_THROW(list.set(0, "x"), EListError);
}

TEST(StringList, RaisesOnIndexesOutsideTheList) {
    StringList list;
    list.add("a");
    EXPECT_THROW(list[1], EListError);
    EXPECT_THROW(list.remove(1), EListError);
    EXPECT_THROW(list.insert(2, "x"), EListError);
    // Inserting at the count appends; only a larger index throws.
    list.insert(1, "b");
    EXPECT_EQ(list.text(), "a\r\nb\r\n");
}

TEST(StringList, SavesAndLoadsFilesInTheirEncoding) {
    testing::TempDir dir;
    StringList list;
    list.set_text(
        "Tool\tDrill \xC3\xB8"
        "5\nSecond");
    // Saving writes the BOM and ends each line with CRLF, so the lone LF becomes CRLF.
    list.save_to_file(dir / "tools.txt", TextEncoding::utf8_bom);
    EXPECT_EQ(read_file_bytes(dir / "tools.txt"),
              "\xEF\xBB\xBFTool\tDrill \xC3\xB8"
              "5\r\nSecond\r\n");

    StringList loaded;
    // Loading as plain UTF-8 still strips the BOM, so the lines equal those that were saved.
    loaded.load_from_file(dir / "tools.txt", TextEncoding::utf8);
    EXPECT_EQ(loaded.lines(), list.lines());
    EXPECT_THROW(loaded.load_from_file(dir / "missing.txt", TextEncoding::utf8), EFileError);
}

}  // namespace
}  // namespace rt
