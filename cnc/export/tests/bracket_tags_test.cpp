/*
 * Tests the bracket-tag expander against one part of 600 by 400 by 18 millimetres, filed under a
 * cabinet group numbered 7, with a reverse drilling, a textured material and fixed export and
 * clock times. It checks each scope's tags one by one, then letter case, text around tags, absent
 * objects and odd numbering. It also checks the scanning helpers with their errors.
 */
#include "cnc/export/bracket_tags.h"

#include "base/tapi/host_status.h"
#include "export_fixture.h"
#include "fake_veneer_service.h"

namespace export_test {
namespace {

class BracketTagsTest : public ExportTest {
protected:
    // read_cnc_from_part loads the stored program into the globals that the program and part tags
    // read.
    void SetUp() override {
        ExportTest::SetUp();
        project->info().customer = "Ms Green";
        project->info().designer = "Ann";
        project->info().comment = "rush";
        host::CEntity& group = add_group("Cabinet");
        group.set_property("CNC.numbering", "7");
        // The group is the part's top parent, giving Top_parent_name "Cabinet" and numbering "7";
        // the reverse drilling makes Has_revers "1".
        part = &add_part("P1", float3(0.6, 0.4, 0.018), &group, reverse_drill);
        // Rotation 90 gives "90" and the texture path gives its title "oak_01".
        part->edit_state().material = {"Oak natural", "C:\\textures\\oak_01.jpg", 90.0f};
        veneer_service = make_object<CFakeVeneerService>();
        // Differs from the fixture's clock so that Export_Data and Project.Data can be told apart.
        export_time_stamp = rt::encode_date(2023, 12, 1) + rt::encode_time(17, 4, 9, 0);
        active_project = project;
        read_cnc_from_part(new_program("", "ProgramNr0001", "Drills and cuts"), query<IPartEntity>(part),
                           query<INProject>(project));
    }

    std::string uid() const { return part->uid_text(); }

    host::CEntity* part = nullptr;
};

TEST_F(BracketTagsTest, EveryTagOfEveryScope) {
    std::string barcode;
    // The barcode comes from the same service, so the expected value is whatever it gives for this
    // part.
    ASSERT_EQ(barcode_service->GetBarcode(query<INEntity>(part).get(), barcode), S_OK);
    const std::pair<std::string, std::string> cases[] = {
        {"[TRVKProject.Tag]", "Kitchen"},
        {"[TRVKProject.Data]", "2024_05_07"},  // today, not the project's date
        {"[TRVKProject.Customer]", "Ms Green"},
        {"[TRVKProject.Designer]", "Ann"},
        {"[TRVKProject.Comment]", "rush"},
        {"[TRVKProject.File_name]", "kitchen"},
        {"[TRVKPart.Uid]", uid().substr(1, 36)},
        {"[TRVKPart.Uid_6]", uid().substr(1, 6)},
        {"[TRVKPart.Uid_8]", uid().substr(1, 8)},
        {"[TRVKPart.Texture]", "oak_01"},
        {"[TRVKPart.Name]", "P1"},
        {"[TRVKPart.Material_rotation]", "90"},
        {"[TRVKPart.Width]", "600"},
        {"[TRVKPart.Height]", "400"},
        {"[TRVKPart.Thicknes]", "18"},
        {"[TRVKPart.VeneerLeftMaterial]", "Oak 2mm"},
        {"[TRVKPart.VeneerRightMaterial]", "_unknown_veneer_"},
        {"[TRVKPart.VeneerTopMaterial]", ""},
        {"[TRVKPart.Top_parent_name]", "Cabinet"},
        {"[TRVKPart.Top_parent_numbering]", "7"},
        {"[TRVKPart.Top_parent_numbering_format00]", "07"},
        {"[TRVKPart.Top_parent_numbering_format000]", "007"},
        {"[TRVKPart.Barcode]", barcode},
        {"[CNCProgram.Extension]", "dxf"},
        {"[CNCProgram.LPX]", "600"},
        {"[CNCProgram.LPY]", "400"},
        {"[CNCProgram.LPZ]", "18"},
        {"[CNCProgram.RotateInCnc]", "0"},
        {"[CNCProgram.Has_revers]", "1"},
        {"[CNCProgram.Export_Data]", "2023_12_01"},
        {"[CNCProgram.Export_Time]", "17_04_09"},
        {"[CNCProgram.Barcode_Revers]", barcode + "_R"},
        {"[Semi][Tab]", ";\t"},
        // Unknown names of a known scope, also names other expanders know.
        {"[TRVKPart.DimReverse]", "[TRVKPart.DimReverse]!!! - NoFoundThisTAG GetValueFromTag_trvkEntity"},
        {"[TRVKProject.Nothing]", "[TRVKProject.Nothing]!!! - NoFoundThisTAG GetValueFromTag_TRVKProject"},
        {"[CNCProgramX]", "[CNCProgramX]!!! - NoFoundThisTAG GetValueFromTag_programCNC"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ValuesFromTAGS_Universal(text), expected) << text;
}

TEST_F(BracketTagsTest, TextAroundTagsAndLetterCase) {
    EXPECT_EQ(ValuesFromTAGS_Universal("a [trvkpart.name] b [TRVKPART.NAME] c"), "a P1 b P1 c");
    EXPECT_EQ(ValuesFromTAGS_Universal("no tags"), "no tags");
    // An unclosed bracket at the end is left as text.
    EXPECT_EQ(ValuesFromTAGS_Universal("x[TRVKPart.Name]y[TRVKPart.Name"), "xP1y[TRVKPart.Name");
    // The second argument is applied to each tag value before it goes in.
    EXPECT_EQ(ValuesFromTAGS_Universal("[TRVKPart.Name]", [](std::string v) { return v + "!"; }), "P1!");
}

TEST_F(BracketTagsTest, ObjectsAbsentGiveTheNotFoundTexts) {
    // Releasing the action globals leaves each scope without its object, so each answers with its
    // not-found text.
    release_action_globals();
    EXPECT_EQ(ValuesFromTAGS_Universal("[CNCProgram.LPX]"), "[CNCProgram.LPX]!!! - NoFoundThisTAG GetValueFromTag_programCNC");
    EXPECT_EQ(ValuesFromTAGS_Universal("[TRVKPart.Name]"), "[TRVKPart.Name]!!! - NoFoundThisTAG GetValueFromTag_trvkEntity");
    EXPECT_EQ(ValuesFromTAGS_Universal("[TRVKProject.Tag]"),
              "[TRVKProject.Tag]!!! - NoFoundThisTAG GetValueFromTag_TRVKProject");
}

TEST_F(BracketTagsTest, BeforeAnyExportTheExportDateIsDayZero) {
    // Time stamp zero is day zero of the date type, 30 December 1899.
    export_time_stamp = 0;
    EXPECT_EQ(ValuesFromTAGS_Universal("[CNCProgram.Export_Data] [CNCProgram.Export_Time]"), "1899_12_30 00_00_00");
}

TEST_F(BracketTagsTest, NumberingThatIsNoNumber) {
    part->parent()->set_property("CNC.numbering", "A3");
    EXPECT_EQ(ValuesFromTAGS_Universal("[TRVKPart.Top_parent_numbering_format00] "
                                       "[TRVKPart.Top_parent_numbering_format000]"),
              "00 000");
}

TEST(BracketTagScan, TagsScopesAndReplacement) {
    // A tag runs from a "[" to the next "]", and an unclosed "[a" yields no tag; in "[x[y]z]" the
    // tag is "[x[y]".
    EXPECT_EQ(ExtractTags("[a]x[b][a"), (std::vector<std::string>{"[a]", "[b]"}));
    EXPECT_EQ(ExtractTags("[x[y]z]"), std::vector<std::string>{"[x[y]"});
    // The scope comes from the tag's opening text and ignores case: "[TRVKPartX]" is still a part
    // tag.
    EXPECT_EQ(CaseOfTag("[trvkproject.tag]"), tcProject);
    EXPECT_EQ(CaseOfTag("[TRVKPartX]"), tcPart);
    EXPECT_EQ(CaseOfTag("[CNCProgram.LPX]"), tcProgram);
    EXPECT_EQ(CaseOfTag("[semi]"), tcSeparator);
    // An empty tag, an unknown scope, a doubled bracket or a separator name that is not exact each
    // raise ETagError with this message.
    for (const char* bad : {"[]", "[Other.Name]", "[[TRVKPart.Name]", "[Tabs]"}) {
        try {
            CaseOfTag(bad);
            ADD_FAILURE() << bad;
        } catch (const ETagError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("ERROR in ValuesFromTAGS_Universal - CaseOfTag! TAG name = ") + bad);
        }
    }
    // ReplaceTag replaces every occurrence regardless of case and leaves other tags alone.
    EXPECT_EQ(ReplaceTag("[A] [a] [b]", "[A]", "1"), "1 1 [b]");
    // One tag of no known scope makes the whole expansion fail.
    EXPECT_THROW(ValuesFromTAGS_Universal("ok [Nope]"), ETagError);
}

}  // namespace
}  // namespace export_test
