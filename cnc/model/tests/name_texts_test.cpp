/*
 * Checks the text helpers behind file names and name templates. They reverse a file name, collapse
 * backslash runs, fold letters to plain lowercase, replace characters a file name cannot hold and
 * rewrite legacy bracket tags. Each test feeds fixed inputs and compares the whole output string.
 */
#include <gtest/gtest.h>

#include "cnc/model/file_names.h"
#include "cnc/model/legacy_tags.h"
#include "cnc/model/letter_folding.h"
#include "platform/runtime/utf8.h"

namespace {

TEST(FileNames, ReverseFileNameAppendsToTheNameNotTheFolder) {
    struct Case {
        const char* name;
        const char* reverse;
    };
    const Case cases[] = {
        {"C:\\out\\panel.cnc", "C:\\out\\panel_R.cnc"},
        {"C:\\out.v2\\panel", "C:\\out.v2\\panel_R"},
        {"/tmp/out.v2/panel", "/tmp/out.v2/panel_R"},
        {"C:panel.a.b", "C:panel.a_R.b"},
        {"panel", "panel_R"},
        {"", "_R"},
    };
    for (const Case& c : cases) EXPECT_EQ(reverse_file_name(c.name), c.reverse) << c.name;
}

TEST(FileNames, CollapseDoubleBackslashesLeavesOneOfEachRun) {
    EXPECT_EQ(collapse_double_backslashes("C:\\\\a\\\\\\b\\c\\\\"), "C:\\a\\b\\c\\");
    EXPECT_EQ(collapse_double_backslashes("\\\\server\\share"), "\\server\\share");
    EXPECT_EQ(collapse_double_backslashes("a/b"), "a/b");
}

TEST(LetterFolding, PlainLettersKeepsOnlyFoldedLowerCaseLetters) {
    EXPECT_EQ(plain_letters("Półka_1 Górna"), "polkagorna");
    EXPECT_EQ(plain_letters("ŻÓŁW-12"), "zolw");
    // Letters with no plain fold, such as ä, are dropped rather than kept. Digits, spaces,
    // underscores and hyphens go as well.
    EXPECT_EQ(plain_letters("ĄĆĘŃŚŹ äx"), "acensz" "x");
    EXPECT_EQ(plain_letters(""), "");
}

TEST(LetterFolding, SafeFileNameKeepsTheCharacterCount) {
    struct Case {
        const char* text;
        const char* safe;
    };
    const Case cases[] = {
        {"a:b/c", "a_b_c"},
        {"#%&*:<>?/\\~", "___________"},
        {"Żółć Ęę", "Zolc Ee"},
        {"straße€", "straße€"},
        {"bad\xff" "byte", "bad\xff" "byte"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(safe_file_name(c.text), c.safe) << c.text;
        EXPECT_EQ(rt::code_point_count(safe_file_name(c.text)), rt::code_point_count(c.text)) << c.text;
    }
}

TEST(LegacyTags, MapsOldTagsIgnoringCase) {
    EXPECT_EQ(MapLegacyTags("[part_name]-[uid].[LPX]x[cnc_lpy]"),
              "[TRVKPart.Name]-[TRVKPart.Uid].[CNCProgram.LPX]x[CNCProgram.LPY]");
    EXPECT_EQ(MapLegacyTags("[part_top_parent_numbering_format00]"), "[TRVKPart.Top_parent_numbering_format00]");
    EXPECT_EQ(MapLegacyTags("[PlateThickness] [TRVK_file_name]"), "[TRVKPart.Thicknes] [TRVKProject.File_name]");
    // part_id maps to the same Uid tag as uid, and part_id_8 to Uid_8.
    EXPECT_EQ(MapLegacyTags("[UID_8][part_id][part_id_8]"), "[TRVKPart.Uid_8][TRVKPart.Uid][TRVKPart.Uid_8]");
    EXPECT_EQ(MapLegacyTags("[unknown] [TRVKPart.Name] ł[LPX"), "[unknown] [TRVKPart.Name] ł[LPX");
    // A bracket that starts no tag does not hide the tag right after it.
    EXPECT_EQ(MapLegacyTags("[[lpx]][[CNC_LPX]"), "[[CNCProgram.LPX]][[CNCProgram.LPX]");
    EXPECT_EQ(MapLegacyTags("no tags"), "no tags");
}

}  // namespace
