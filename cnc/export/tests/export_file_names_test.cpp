/*
 * Tests how tag values become file-name parts, how a made path is kept below the export folder,
 * and how a free numbered file name is found. Each case is checked through the error messages the
 * functions raise.
 */
#include "cnc/export/export_file_names.h"

#include <gtest/gtest.h>

#include <set>

#include "platform/runtime/exception.h"

namespace {

// Separators, control characters and DEL become "_", as does every dot of a name made only of dots
// or of a ".." run inside one; single dots and non-ASCII bytes stay.
TEST(ExportFileNames, ValuesBecomeSafeNameParts) {
    const std::pair<std::string, std::string> cases[] = {
        {"Door 1", "Door 1"},         {"a/b\\c", "a_b_c"},   {"..", "__"},     {"...", "___"},
        {"a..b", "a__b"},             {"v1.2", "v1.2"},      {".hidden", ".hidden"},
        {"tab\there\x7F", "tab_here_"}, {"\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC5\x81\xC3\xB3\x64\xC5\xBA"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(file_name_value(value), expected) << value;
}

TEST(ExportFileNames, WhatTheTemplatesMakeStaysBelowTheExportFolder) {
    // Doubled separators and a file name starting with dots pass; a folder named by dots alone,
    // even with a trailing space, fails, and so does a drive.
    const struct {
        const char* folder;
        const char* relative;
        const char* reason;  // empty: it stays
    } cases[] = {
        {"out\\", "\\CAB\\18\\Door: left.tcn", ""},
        {"out\\", "\\\\CAB\\v1.2\\..tcn", ""},
        {"out\\", "\\..\\Door.tcn", "\"..\" is no name of a folder"},
        {"out\\", "\\.\\Door.tcn", "\".\" is no name of a folder"},
        {"out\\", "/a/.. /Door.tcn", "\".. \" is no name of a folder"},
        {"out\\", "\\...\\Door.tcn", "\"...\" is no name of a folder"},
        {"out\\", "\\C:\\Door.tcn", "\"C:\" names a drive"},
        {"", "CAB\\Door.tcn", ""},
        {"", "\\CAB\\Door.tcn", "it is an absolute path"},
    };
    // With no export folder, a relative part that starts with a separator counts as absolute.
    for (const auto& c : cases) {
        std::string reason;
        try {
            check_below_export_folder(c.folder, c.relative);
        } catch (const Exception& e) {
            reason = e.message();
        }
        // An empty reason means the check must return without throwing.
        if (*c.reason)
            EXPECT_EQ(reason, std::string("the names made from the settings' templates, \"") + c.relative +
                                  "\", would leave the export folder: " + c.reason);
        else
            EXPECT_EQ(reason, "") << c.relative;
    }
}

// A NUL ends the path where the system reads it: "..<NUL>x" would pass as a name of its own and
// be the folder above. No control character comes from a tag value (those become "_").
TEST(ExportFileNames, AControlCharacterInTheTemplatesIsRefused) {
    using namespace std::string_literals;
    // The control character is shown as <0xNN> within the quoted path, in the folder as in the
    // relative part.
    const struct {
        std::string folder, relative, shown;
    } cases[] = {
        {"out\\", "\\CAB-600\\..\0x\\Door.tcn"s, "\\CAB-600\\..<0x00>x\\Door.tcn\" holds the control character <0x00>"},
        {"out\\", "\\CAB\\Door\t1.tcn", "\\CAB\\Door<0x09>1.tcn\" holds the control character <0x09>"},
        {"out\x7F\\", "\\CAB\\Door.tcn", "out<0x7F>\\\" holds the control character <0x7F>"},
    };
    for (const auto& c : cases) {
        try {
            check_below_export_folder(c.folder, c.relative);
            ADD_FAILURE() << c.shown;
        } catch (const Exception& e) {
            EXPECT_EQ(e.message(), "the folder or file name \"" + c.shown + ", which no name may hold");
        }
    }
}

// With numbering on, the base name and then 1, 2 and so on are tried until one is free; with it
// off, the base name is returned even when taken.
TEST(ExportFileNames, NumberingTakesTheFirstFreeName) {
    const std::set<std::string> taken = {"C:\\out\\p.tcn", "C:\\out\\p1.tcn"};
    auto exists = [&](const std::string& name) { return taken.count(name) > 0; };
    EXPECT_EQ(numbered_file_name("C:\\out\\p", "tcn", true, exists), "C:\\out\\p2.tcn");
    EXPECT_EQ(numbered_file_name("C:\\out\\p", "tcn", false, exists), "C:\\out\\p.tcn");
    EXPECT_EQ(numbered_file_name("C:\\out\\q", "tcn", true, exists), "C:\\out\\q.tcn");
    EXPECT_EQ(name_without_folder("C:\\out\\sub/p.tcn"), "p.tcn");
    // A drive colon also ends the folder part.
    EXPECT_EQ(name_without_folder("C:p.tcn"), "p.tcn");

    // A folder that answers every name as taken ends the numbering with an error.
    int asked = 0;
    auto all_taken = [&](const std::string&) { return ++asked > 0; };
    try {
        numbered_file_name("C:\\out\\p", "tcn", true, all_taken);
        ADD_FAILURE() << "a name was found";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), "no free file name: p.tcn and its numbers 1 to 99999 are taken");
    }
    // The base name plus numbers 1 to largest_file_number are each asked once before the error.
    EXPECT_EQ(asked, largest_file_number + 1);
}

}  // namespace
