/*
 * Tests for the TPreprocessor singleton. init_macross_proj fills the project table,
 * init_macross_cnc fills the program table for one program and side, and aplly replaces keys in a
 * text whatever their case. SetUp builds a part in a group with numbering, a material, veneer
 * counts, the fake veneer service and a fixed export stamp, reads the part's CNC into a program,
 * and fills the project table. Each test then fills the program table for the side it checks.
 */
#include "cnc/export/preprocessor.h"

#include "base/tapi/host_status.h"
#include "export_fixture.h"
#include "fake_veneer_service.h"

namespace export_test {
namespace {

class PreprocessorTest : public ExportTest {
protected:
    void SetUp() override {
        ExportTest::SetUp();
        // The project's own date, which differs from the export stamp so the two date keys can be
        // told apart.
        project->info().date = rt::encode_date(2020, 1, 2);
        host::CEntity& group = add_group("Cabinet");
        // Numbering 12 shows as "12" in the two-digit form and "012" in the three-digit form.
        group.set_property("CNC.numbering", "12");
        part = &add_part("P1", float3(0.6, 0.4, 0.0185), &group, reverse_drill);
        part->edit_state().material = {"C:\\lib\\Oak natural.mat", "C:\\textures\\oak_01.jpg", 90.5f};
        part->edit_state().veneer_length_count = 2;
        part->edit_state().veneer_width_count = 1;
        veneer_service = make_object<CFakeVeneerService>();
        export_time_stamp = rt::encode_date(2023, 12, 1) + rt::encode_time(17, 4, 9, 0);
        program = new_program("", "ProgramNr0001", "Drills and cuts");
        // Reading the part's CNC ties the program to the part, which is where the part values in
        // the tables come from.
        read_cnc_from_part(program, query<IPartEntity>(part), query<INProject>(project));
        program->set_comment("glue");
        preprocessor().init_macross_proj(project.get());
    }

    static TPreprocessor& preprocessor() { return PreprocessorInstance(); }

    host::CEntity* part = nullptr;
    ComPtr<IProgramCNC> program;
};

TEST_F(PreprocessorTest, TablesInTheirOrder) {
    preprocessor().init_macross_cnc(program, false);
    std::string barcode;
    ASSERT_EQ(barcode_service->GetBarcode(query<INEntity>(part).get(), barcode), S_OK);
    const std::string uid = part->uid_text();
    // Keys are stored upper-cased, in the order the tables are filled.
    const std::vector<std::pair<std::string, std::string>> project_table = {
        {"[TRVKPROJECT.FILE_NAME]", "kitchen"}, {"[TRVKPROJECT.TAG]", "Kitchen"},
        {"[TRVKPROJECT.DATA]", "2020_01_02"},  // the project's own date
        {"[TRVKPROJECT.CUSTOMER]", ""},         {"[TRVKPROJECT.DESIGNER]", ""},
        {"[TRVKPROJECT.COMMENT]", ""},          {"[TAB]", "\t"},
        {"[CNCPROGRAM.EXPORT_DATA]", "2023_12_01"}, {"[CNCPROGRAM.EXPORT_TIME]", "17_04_09"},
    };
    const std::vector<std::pair<std::string, std::string>> program_table = {
        {"[TRVKPART.NAME]", "P1"},
        {"[TRVKPART.TEXTURE]", "Oak natural"},  // the material's name, not the texture file
        {"[TRVKPART.WIDTH]", "600"},
        {"[TRVKPART.HEIGHT]", "400"},
        {"[TRVKPART.THICKNES]", "18.5"},
        {"[TRVKPART.UID]", uid.substr(1, 36)},
        {"[TRVKPART.UID_6]", uid.substr(1, 6)},
        {"[TRVKPART.UID_8]", uid.substr(1, 8)},
        {"[TRVKPART.TOP_PARENT_NAME]", "Cabinet"},
        {"[TRVKPART.VENEER_WIDTH]", "1"},
        {"[TRVKPART.VENEER_LENGTH]", "2"},
        {"[CNCPROGRAM.ROTATEINCNC]", "0"},
        {"[TRVKPART.TOP_PARENT_NUMBERING]", "12"},
        {"[TRVKPART.TOP_PARENT_NUMBERING_FORMAT00]", "12"},
        {"[TRVKPART.TOP_PARENT_NUMBERING_FORMAT000]", "012"},
        {"[CNCPROGRAM.HAS_REVERS]", "1"},
        {"[TRVKPART.VENEERLEFTMATERIAL]", "Oak 2mm"},
        {"[TRVKPART.VENEERRIGHTMATERIAL]", "_unknown_veneer_"},
        {"[TRVKPART.VENEERTOPMATERIAL]", ""},
        {"[TRVKPART.VENEERBOTTOMMATERIAL]", ""},
        {"[CNCPROGRAM.LPX]", "600"},
        {"[CNCPROGRAM.LPY]", "400"},
        {"[CNCPROGRAM.LPZ]", "18.5"},
        {"[TRVKPART.BARCODE]", barcode},
        {"[CNCPROGRAM.COMMENT]", "glue"},
        {"[TRVKPART.MATERIAL_ROTATION]", "90.5"},
    };
    auto pairs = [](const TDictionaryArr& table) {
        std::vector<std::pair<std::string, std::string>> out;
        for (const TKeyVal& kv : table) out.emplace_back(kv.key, kv.val);
        return out;
    };
    EXPECT_EQ(pairs(preprocessor().project_table()), project_table);
    EXPECT_EQ(pairs(preprocessor().program_table()), program_table);
    // Filling the program table also stores the barcode on the part.
    EXPECT_EQ(part->property("CNC.barcode_value"), barcode);
}

TEST_F(PreprocessorTest, ReverseSideAndBack) {
    preprocessor().init_macross_cnc(program, true);
    const std::string barcode = preprocessor().aplly("[TRVKPart.Barcode]");
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Has_revers]"), "REV");
    // On the reverse side the barcode gains "_REV" and Has_revers reads "REV".
    EXPECT_TRUE(barcode.ends_with("_REV"));
    preprocessor().init_macross_cnc(program, false);
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Has_revers]"), "1");
    EXPECT_EQ(preprocessor().aplly("[TRVKPart.Barcode]") + "_REV", barcode);
}

// A hold skips exactly one fill, for its program and side; a stale table would name the next
// panel's file after this one.
TEST_F(PreprocessorTest, AHeldTableSkipsOnlyTheNextFillOfItsProgramAndSide) {
    preprocessor().init_macross_cnc(program, false);
    program->set_comment("changed");
    preprocessor().hold_macross_cnc(program, true);
    // The hold was for the other side, so this fill goes ahead and picks up "changed".
    preprocessor().init_macross_cnc(program, false);  // another side: filled, the hold ends
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Comment]"), "changed");

    program->set_comment("held");
    preprocessor().hold_macross_cnc(program, false);
    // The hold matches this program and side, so this fill is skipped and the table still says
    // "changed".
    preprocessor().init_macross_cnc(program, false);
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Comment]"), "changed");
    preprocessor().init_macross_cnc(program, false);
    // The hold is used up, so the next fill reads "held".
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Comment]"), "held");

    preprocessor().hold_macross_cnc(program, false);
    // Holding null drops the hold set just before it, so the next fill reads the new comment.
    preprocessor().hold_macross_cnc(nullptr, false);
    program->set_comment("let go");
    preprocessor().init_macross_cnc(program, false);
    EXPECT_EQ(preprocessor().aplly("[CNCProgram.Comment]"), "let go");
}

TEST_F(PreprocessorTest, AplyReplacesMacrosOnlyInAnyCase) {
    preprocessor().init_macross_cnc(program, false);
    // Tags with no entry, such as [Semi], are left as they are, while [Tab] from the project table
    // is replaced.
    EXPECT_EQ(preprocessor().aplly("[trvkpart.name][Semi][CNCProgram.Extension][TRVKPart.DimReverse][Tab]"),
              "P1[Semi][CNCProgram.Extension][TRVKPart.DimReverse]\t");
    // The function is applied to each value before it is put into the text.
    EXPECT_EQ(preprocessor().aplly("[TRVKPart.Name]", [](std::string v) { return "<" + v + ">"; }), "<P1>");
    // The pairs are applied in turn: a value that holds a later pair's tag has it replaced too.
    project->info().comment = "by [trvkpart.name]";
    // The project table is refilled so the new comment is taken up.
    preprocessor().init_macross_proj(project.get());
    EXPECT_EQ(preprocessor().aplly("[TRVKProject.Comment]"), "by P1");
}

TEST(PreprocessorKeys, AddedKeysAreUpperCasedBeyondAsciiToo) {
    TDictionaryArr table;
    TPreprocessor::add_macro(table, "[Part.name_2]", "a");
    TPreprocessor::add_macro(table, "[Część.Łuk]", "b");
    ASSERT_EQ(table.size(), 2u);
    // Keys keep the order they were added in.
    EXPECT_EQ(table[0].key, "[PART.NAME_2]");
    EXPECT_EQ(table[1].key, "[CZĘŚĆ.ŁUK]");
}

TEST_F(PreprocessorTest, AProgramWithoutHostPartHasEmptyPartValues) {
    ComPtr<IProgramCNC> loose = new_program("", "ProgramNr0001", "Drills and cuts");
    preprocessor().init_macross_cnc(loose, false);
    // A program not read from a part gives empty part values, and RotateInCnc still reads "0".
    EXPECT_EQ(preprocessor().aplly("<[TRVKPart.Name]|[TRVKPart.VeneerLeftMaterial]|[CNCProgram.RotateInCnc]>"),
              "<||0>");
}

}  // namespace
}  // namespace export_test
