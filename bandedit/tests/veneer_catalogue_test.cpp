/*
 * Exercises `CVeneersItems`, which reads an ini catalogue of veneers when it is built and keeps
 * the problems it met in `load_problems`. It always has a default entry, making one when the file
 * names none. `save_items` writes the file and returns a message for each name it had to change.
 * The tests cover a missing file, the older millimetre layout, values and ids that are refused,
 * new-name numbering, the default's rules, names that must survive repeated saves, and saves that
 * fail.
 */
#include "bandedit/veneer_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bandedit/veneer_values.h"
#include "platform/runtime/text_encoding.h"
#include "platform/runtime/tests/test_files.h"

namespace {

using ::testing::UnorderedElementsAre;
using ::testing::AllOf;
using ::testing::Contains;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr GUID oak = make_guid("{6F1C2A3B-0000-4000-8000-000000000001}");
constexpr GUID beech = make_guid("{6F1C2A3B-0000-4000-8000-000000000002}");

class VeneerCatalogue : public ::testing::Test {
protected:

    void write(const std::string& text) { rt::write_file_bytes(file, text); }
    // Reads the file back as text in the system code page.
    std::string file_text() { return rt::read_text_file(file, rt::TextEncoding::ansi).text; }
    // Marks the test failed, naming the id, when the entry is missing, but still returns so later
    // checks can run.
    static TVeneer entry(const CVeneersItems& items, const GUID& id) {
        TVeneer v;
        EXPECT_TRUE(items.get_item(id, v)) << guid_to_string(id);
        return v;
    }

    rt::testing::TempDir dir;
    std::filesystem::path file = dir / "libbandedit.ini";
};

TEST_F(VeneerCatalogue, AMissingFileGivesOneDefaultVeneerThatIsSavedAndReadBack) {
    GUID id;
    {
        // A missing file is not an error: the catalogue starts with one made veneer, "veneer1",
        // 0.002 thick with no surplus, as its default.
        CVeneersItems items(file);
        ASSERT_EQ(items.items().size(), 1u);
        const TVeneer v = items.items().front();
        EXPECT_EQ(v.name, "veneer1");
        EXPECT_EQ(v.thickness, 0.002);
        EXPECT_EQ(v.surplus, 0);
        EXPECT_EQ(items.default_id(), v._id);
        EXPECT_FALSE(std::filesystem::exists(file));  // written only when saved
        items.save_items();
        id = v._id;
    }
    const std::string key = guid_to_string(id);
    // The layout is a settings section naming the default, a blank line, then one section per
    // veneer keyed by its id, all with CRLF line ends.
    EXPECT_EQ(file_text(), "[settings]\r\ndefault=" + key + "\r\n\r\n[" + key +
                               "]\r\nname=veneer1\r\nthickness=0.002\r\nsurplus=0\r\n");
    CVeneersItems again(file);
    EXPECT_EQ(again.default_id(), id);
    EXPECT_EQ(again.items().size(), 1u);
    EXPECT_TRUE(again.load_problems().empty());
}

TEST_F(VeneerCatalogue, ALegacyFileIsConvertedToMetresAndGetsANewDefault) {
    // The older layout has a `[default]` section and counts millimetres. 2 and 1 become 0.002 and
    // 0.001 metres, 0.6 becomes 0.0006, and a missing surplus reads as 0.
    write("[default]\r\nname=Standard\r\nthickness=2\r\nsurplus=1\r\n"
          "[{6F1C2A3B-0000-4000-8000-000000000001}]\r\nname=Oak\r\nthickness=0.6\r\n");
    CVeneersItems items(file);
    const TVeneer standard = entry(items, legacy_default_id);
    EXPECT_EQ(standard.name, "Standard");
    EXPECT_DOUBLE_EQ(standard.thickness, 0.002);
    EXPECT_DOUBLE_EQ(standard.surplus, 0.001);
    EXPECT_DOUBLE_EQ(entry(items, oak).thickness, 0.0006);
    EXPECT_DOUBLE_EQ(entry(items, oak).surplus, 0);

    // No "settings" section: a made default joins the two legacy entries.
    ASSERT_EQ(items.items().size(), 3u);
    const TVeneer made = entry(items, items.default_id());
    EXPECT_EQ(made.name, "veneer1");
    EXPECT_EQ(made.thickness, 0.002);

    // Saved in the new layout, the values are not divided a second time.
    items.save_items();
    // The legacy `[default]` entry is saved under `legacy_default_id`, in metres.
    EXPECT_THAT(file_text(), HasSubstr("[{00000000-0000-0000-0000-000000000002}]\r\nname=Standard\r\n"
                                       "thickness=0.002\r\nsurplus=0.001\r\n"));
    EXPECT_THAT(file_text(), HasSubstr("thickness=0.0006\r\n"));
    CVeneersItems again(file);
    EXPECT_DOUBLE_EQ(entry(again, legacy_default_id).thickness, 0.002);
    EXPECT_EQ(again.default_id(), items.default_id());
    EXPECT_EQ(again.items().size(), 3u);
}

TEST_F(VeneerCatalogue, ALegacyDefaultNamedInSettingsStaysTheDefault) {
    // A settings section naming the legacy id keeps that entry as the default, so no entry is
    // made. The entry has no name line, so it is called "veneer".
    write("[settings]\ndefault={00000000-0000-0000-0000-000000000002}\n[default]\nthickness=2\n");
    CVeneersItems items(file);
    EXPECT_EQ(items.default_id(), legacy_default_id);
    ASSERT_EQ(items.items().size(), 1u);
    EXPECT_EQ(entry(items, legacy_default_id).name, "veneer");
}

TEST_F(VeneerCatalogue, NumbersAreReadWithEitherSeparatorAndABadOneKeepsItsDefault) {
    // "0,0005" is read with a comma and "1E-003" as an exponent. "thin" is no number, so that
    // thickness keeps 0.002 and gives one problem quoting the value; the save writes dots.
    write("[settings]\ndefault={6F1C2A3B-0000-4000-8000-000000000001}\n"
          "[{6F1C2A3B-0000-4000-8000-000000000001}]\nname=Oak\nthickness=0,0005\nsurplus=1E-003\n"
          "[{6F1C2A3B-0000-4000-8000-000000000002}]\nname=Beech\nthickness=thin\nsurplus=0.003\n");
    CVeneersItems items(file);
    EXPECT_DOUBLE_EQ(entry(items, oak).thickness, 0.0005);
    EXPECT_DOUBLE_EQ(entry(items, oak).surplus, 0.001);
    EXPECT_EQ(entry(items, beech).thickness, 0.002);
    EXPECT_DOUBLE_EQ(entry(items, beech).surplus, 0.003);
    ASSERT_EQ(items.load_problems().size(), 1u);
    EXPECT_THAT(items.load_problems()[0], HasSubstr("\"thin\""));

    items.save_items();
    EXPECT_THAT(file_text(), HasSubstr("name=Oak\r\nthickness=0.0005\r\nsurplus=0.001\r\n"));
}

// A catalogue written by hand or by another program: what no edge band can have keeps its default
// and is told, as a number that is no number is.
TEST_F(VeneerCatalogue, ValuesNoEdgeBandCanHaveKeepTheirDefaults) {
    write("[settings]\ndefault={6F1C2A3B-0000-4000-8000-000000000001}\n"
          "[{6F1C2A3B-0000-4000-8000-000000000001}]\nname=\nthickness=1e20\nsurplus=-0.001\n"
          "[{6F1C2A3B-0000-4000-8000-000000000002}]\nname= \nthickness=INF\nsurplus=0.1\n");
    // Five problems: `oak`'s thickness, surplus and empty name, then `beech`'s blank name and INF
    // thickness. `beech`'s surplus of 0.1, that is 100 mm, is still allowed.
    CVeneersItems items(file);
    EXPECT_EQ(entry(items, oak).name, "veneer");
    EXPECT_EQ(entry(items, oak).thickness, 0.002);
    EXPECT_EQ(entry(items, oak).surplus, 0);
    EXPECT_EQ(entry(items, beech).name, "veneer");
    EXPECT_EQ(entry(items, beech).thickness, 0.002);
    EXPECT_EQ(entry(items, beech).surplus, 0.1);
    ASSERT_EQ(items.load_problems().size(), 5u);
    EXPECT_THAT(items.load_problems()[0], HasSubstr("\"1e20\" in [{6F1C2A3B-0000-4000-8000-000000000001}]"));
    EXPECT_THAT(items.load_problems()[0], HasSubstr("lies outside 0 to 100 mm; the default 0.002 is used."));
    EXPECT_THAT(items.load_problems()[2], HasSubstr("has no name; it is called \"veneer\"."));

    // The older layout counts millimetres: 50 mm is a band's thickness, 500 mm none.
    write("[default]\nname=Old\nthickness=50\nsurplus=500\n");
    CVeneersItems legacy(file);
    EXPECT_DOUBLE_EQ(entry(legacy, legacy_default_id).thickness, 0.05);
    EXPECT_EQ(legacy.load_problems().size(), 1u);
}

TEST_F(VeneerCatalogue, BadIdsAreReportedInsteadOfFailingOrMerging) {
    // Both malformed section ids are dropped, each with a problem, and so is the settings default
    // "oak". With no usable default, a "veneer1" is made, and the empty id never enters.
    write("[settings]\ndefault=oak\n"
          "[oak]\nname=Oak\n"
          "[not a guid either]\nname=Pine\n"
          "[{6F1C2A3B-0000-4000-8000-000000000002}]\nname=Beech\n");
    CVeneersItems items(file);
    std::vector<std::string> names;
    for (const TVeneer& v : items.items()) names.push_back(v.name);
    EXPECT_THAT(names, UnorderedElementsAre("Beech", "veneer1"));
    EXPECT_EQ(entry(items, items.default_id()).name, "veneer1");
    EXPECT_FALSE(items.contains(GUID{}));
    ASSERT_EQ(items.load_problems().size(), 3u);
    EXPECT_THAT(items.load_problems()[0], HasSubstr("\"oak\""));
    EXPECT_THAT(items.load_problems()[1], HasSubstr("[oak]"));
    EXPECT_THAT(items.load_problems()[2], HasSubstr("[not a guid either]"));
}

TEST_F(VeneerCatalogue, IdsSpelledInEitherCaseAreOneEntry) {
    // Both spellings give the same id, so the second section does not add a separate entry.
    write("[{6f1c2a3b-0000-4000-8000-000000000001}]\nname=Oak\n"
          "[{6F1C2A3B-0000-4000-8000-000000000001}]\nname=Oak again\n");
    CVeneersItems items(file);
    EXPECT_EQ(items.items().size(), 2u);  // Oak and the made default
    EXPECT_TRUE(items.contains(oak));
}

TEST_F(VeneerCatalogue, NewNamesTakeTheFirstFreeNumber) {
    // `default_item` offers a new, unstored veneer with the first free "veneerN" name. "veneer1"
    // and "veneer3" are taken, but "Veneer2" differs in case, so "veneer2" is free.
    CVeneersItems items(file);  // holds "veneer1"
    items.put_item(TVeneer::init("veneer3", 0.001, 0));
    items.put_item(TVeneer::init("Veneer2", 0.001, 0));  // names compare with case
    EXPECT_EQ(items.default_item().name, "veneer2");
    EXPECT_FALSE(items.contains(items.default_item()._id));
}

TEST_F(VeneerCatalogue, TheDefaultCannotBeDeletedAndOnlyAKnownIdBecomesDefault) {
    CVeneersItems items(file);
    const GUID first = items.default_id();
    items.put_item(TVeneer::init(oak, "Oak", 0.001, 0));

    // The default cannot be deleted, an unknown id can neither become the default nor be deleted,
    // and a failed `set_default` leaves the default unchanged.
    EXPECT_FALSE(items.delete_item(first));
    EXPECT_FALSE(items.set_default(beech));
    EXPECT_EQ(items.default_id(), first);
    EXPECT_FALSE(items.delete_item(beech));

    EXPECT_TRUE(items.set_default(oak));
    // Once `oak` is the default, the first entry is an ordinary one and can go.
    EXPECT_TRUE(items.delete_item(first));
    EXPECT_EQ(items.items().size(), 1u);
}

TEST_F(VeneerCatalogue, GetItemOfAnUnknownIdEmptiesOnlyTheName) {
    CVeneersItems items(file);
    // On a miss only the name is emptied; the id, thickness and surplus passed in stay.
    TVeneer v = TVeneer::init(beech, "Beech", 0.004, 0.001);
    EXPECT_FALSE(items.get_item(oak, v));
    EXPECT_EQ(v.name, "");
    EXPECT_EQ(v._id, beech);
    EXPECT_EQ(v.thickness, 0.004);
}

TEST_F(VeneerCatalogue, NamesSurviveTheFile) {
    CVeneersItems items(file);
    // The CRLF inside the name comes back as two spaces and is the one message from the save; the
    // other name survives whole.
    items.put_item(TVeneer::init(oak, "Dąb\r\nnaturalny", 0.001, 0));
    items.put_item(TVeneer::init(beech, "山毛榉", 0.001, 0));  // not in the system code page
    EXPECT_EQ(items.save_items().size(), 1u) << "the line break is told";
    CVeneersItems again(file);
    EXPECT_EQ(entry(again, oak).name, "Dąb  naturalny");
    EXPECT_EQ(entry(again, beech).name, "山毛榉");
}

// The names the veneer list takes are exactly those the file gives back as they were; any other
// (from the veneer service, which checks nothing) keeps its row, saved as near as the file allows,
// and is told.
TEST_F(VeneerCatalogue, ANameReadsBackAsItWasOrItsSaveIsTold) {
    // Made of `longest_veneer_name` copies of a two-byte character, so the limit counts
    // characters, not bytes.
    const std::string longest = [] {
        std::string name;
        for (std::size_t i = 0; i < longest_veneer_name; ++i) name += "ł";
        return name;
    }();
    // Names that look like ini syntax, have edge spaces, tabs, control bytes or NUL, or use other
    // scripts all read back unchanged. Only line breaks, excess length and bytes that are not
    // valid UTF-8 are altered; 0xFF becomes the replacement character.
    const struct {
        std::string name;
        std::string saved_as;  // empty: as it was, and the list takes it
        const char* told;
    } cases[] = {
        {"Walnut [dark]; 1 mm", "", nullptr},
        {"=Oak", "", nullptr},
        {"[Oak]", "", nullptr},
        {";Oak", "", nullptr},
        {" Oak\t", "", nullptr},
        {"\"Oak\"", "", nullptr},
        {"Oak\tnatural", "", nullptr},
        {"\xC2\x81 C1", "", nullptr},
        {std::string("Oak\0\v\f", 6) + "\xE2\x80\xA8", "", nullptr},
        {"山毛榉", "", nullptr},
        {longest, "", nullptr},
        {"Oak\nnatural", "Oak natural", "A veneer's name must fit on one line."},
        {"Oak\r", "Oak ", "A veneer's name must fit on one line."},
        {longest + "x", longest, "A veneer's name may have at most 2047 characters."},
        {"Ash \xFF", "Ash \xEF\xBF\xBD", "A veneer's name must be text."},
    };
    std::vector<GUID> ids;
    {
        CVeneersItems items(file);
        for (const auto& c : cases) {
            // `veneer_name_fault` finds a fault exactly for the names the file cannot give back
            // unchanged.
            EXPECT_EQ(veneer_name_fault(c.name).empty(), c.saved_as.empty()) << c.name;
            const TVeneer v = TVeneer::init(c.name, 0.001, 0);
            ids.push_back(v._id);
            items.put_item(v);
        }
        const std::vector<std::string> told = items.save_items();
        std::size_t refused = 0;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            if (!cases[i].told) continue;
            ++refused;
            // Each changed name yields a message that starts with its id and the file path and
            // ends with the reason.
            EXPECT_THAT(told, Contains(AllOf(StartsWith("The veneer [" + guid_to_string(ids[i]) + "] in " +
                                                        file.string() + " is saved as \""),
                                             EndsWith(std::string("\": ") + cases[i].told))))
                << cases[i].name;
        }
        // No message is produced for the names that were kept as they were.
        EXPECT_EQ(told.size(), refused);
    }
    CVeneersItems again(file);
    // Even the changed names read back without any load problem.
    EXPECT_TRUE(again.load_problems().empty());
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(entry(again, ids[i]).name, cases[i].saved_as.empty() ? cases[i].name : cases[i].saved_as);
}

TEST_F(VeneerCatalogue, NamesReadBackExactlyOverManySaves) {
    // Names with quotes, lone quotes or edge spaces, which an older reader would trim (see the
    // older-file test), must come back unchanged.
    const char* const names[] = {"\"Oak\"", "' Birch '", " Maple", "Ash\t", "'", "\"\"", "Plain"};
    {
        CVeneersItems items(file);
        for (const char* name : names) items.put_item(TVeneer::init(name, 0.001, 0));
        items.save_items();
    }
    for (int round = 0; round < 3; ++round) {
        CVeneersItems items(file);
        std::vector<std::string> read;
        for (const TVeneer& v : items.items()) read.push_back(v.name);
        // A superset check, because the made default "veneer1" is in the list too.
        EXPECT_THAT(read, ::testing::IsSupersetOf(std::vector<std::string>(std::begin(names), std::end(names))));
        items.save_items();
    }
}

TEST_F(VeneerCatalogue, NamesOfOlderFilesReadAsBefore) {
    // In older files the spaces around a value and a pair of quotes around it are dropped, so `
    // "Oak"  ` reads as Oak.
    write("[settings]\r\ndefault={6F1C2A3B-0000-4000-8000-000000000001}\r\n"
          "[{6F1C2A3B-0000-4000-8000-000000000001}]\r\nname=  \"Oak\"  \r\n"
          "[{6F1C2A3B-0000-4000-8000-000000000002}]\r\nname=Beech 2 mm\r\n");
    CVeneersItems items(file);
    EXPECT_EQ(entry(items, oak).name, "Oak");
    EXPECT_EQ(entry(items, beech).name, "Beech 2 mm");
}

TEST_F(VeneerCatalogue, AFileThatCannotBeWrittenRaises) {
    // Building the catalogue on a missing folder succeeds like any missing file; only the save
    // fails.
    CVeneersItems items(dir / "missing folder" / "libbandedit.ini");
    EXPECT_THROW(items.save_items(), rt::EFileError);
}

TEST_F(VeneerCatalogue, ASaveThatFailsLeavesWhatStoodThereAndNoTemporaryFile) {
    write("[settings]\r\ndefault=" + guid_to_string(oak) + "\r\n[" + guid_to_string(oak) + "]\r\nname=Oak\r\n");
    CVeneersItems items(file);
    items.put_item(TVeneer::init(beech, "Beech", 0.001, 0));
    items.save_items();
    const std::string saved = file_text();
    EXPECT_NE(saved.find("name=Beech"), std::string::npos);

    // The new content is written in full, but cannot take the place of what stands there now.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    rt::write_file_bytes(file / "kept", "x");
    EXPECT_THROW(items.save_items(), rt::EFileError);
    EXPECT_TRUE(std::filesystem::exists(file / "kept"));
    // The temporary folder holds only that directory, so the failed save left no temporary file
    // behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

}  // namespace
