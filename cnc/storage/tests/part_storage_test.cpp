/*
 * Reads CNC programs from parts of the example cabinet project and writes them back, checking the
 * host property calls that result. Each read fills a program from the part's stored properties or
 * from its contours, and sets current_program. A write stores the newer XML texts first and then
 * clears the older keys. The tests also cover host flags that swap, mirror or turn the plate,
 * inherited drillings taken from other panels, and older stored forms. They cover the error flag
 * and a read that throws.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cnc/model/refresh_pass.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/outline_technology.h"
#include "cnc/storage/part_storage.h"
#include "drill_meshes.h"
#include "platform/runtime/headless_ui.h"
#include "storage_fixture.h"

namespace {

using ::testing::ElementsAre;

class PartStorage : public storage_test::StorageTest {
protected:
    // The log is cleared after loading, so each test sees only the host calls its own reads and
    // writes make.
    void SetUp() override {
        StorageTest::SetUp();
        host::load_project_file(*project, (storage_test::repository() / "examples/cabinet/cabinet.json").string());
        log->clear();
    }

    host::CEntity& named(const std::string& name) { return *project->find_by_name(name); }

    // The program passed in is the one filled; a fresh empty program is used unless a test hands
    // over one that already holds works.
    ComPtr<IProgramCNC> read(host::CEntity& part, ComPtr<IProgramCNC> program = empty_program()) {
        read_cnc_from_part(program, part_of(part), query<INProject>(project));
        return program;
    }

    // Only calls of the property kind are kept, one text line per write, in the order they were
    // made.
    std::vector<std::string> property_writes() const { return log->lines(host::CallKind::property); }

    static ComPtr<ISegmentCNC> outline_segment(const ComPtr<IProgramCNC>& program, int i) {
        return query<ISegmentCNC>(program->get_item(0)->get_item(i));
    }
};

TEST_F(PartStorage, APartOfTheExampleReadsAndWritesBackOnlyItsFiveProperties) {
    host::CEntity& side = named("Side left");
    const auto program = read(side);
    EXPECT_EQ(program->get_plate()->get_dimensions(), float3(720, 560, 18));
    EXPECT_EQ(program->get_name(), "Side left " + side.uid_text());
    EXPECT_EQ(program->get_id(), side.uid_text());
    EXPECT_EQ(program->get_TRVK_name(), "Side left");
    EXPECT_TRUE(same_object(program->get_TRVK_nproject().get(), project.get()));
    // A read also makes the program it filled the current one.
    EXPECT_TRUE(same_entity(current_program, program));
    EXPECT_FALSE(program->get_has_error());
    const auto outline = query<IOutlineGroupCNC>(program->get_item(0));
    ASSERT_TRUE(outline);
    ASSERT_EQ(outline->get_count(), 4);
    EXPECT_EQ(outline_segment(program, 0)->get_pointStart(), float2(0, 560));
    EXPECT_EQ(outline_segment(program, 0)->get_pointEnd(), float2(720, 560));
    // Reading made no host call of any kind.
    EXPECT_TRUE(log->records().empty());

    // With this flag set, the third write stores "1"; without it, the key is written empty, as the
    // older-forms test shows.
    program->set_inherited_generator_only(true);
    write_cnc_to_part(program, part_of(side));
    const std::string uid = side.uid_text();
    const std::vector<std::string> writes = property_writes();
    ASSERT_EQ(writes.size(), 5u);
    // New texts first; the older keys are cleared last.
    EXPECT_EQ(writes[0].rfind(uid + " CNC.VER_0003=<?xml", 0), 0u);
    EXPECT_EQ(writes[1].rfind(uid + " CNC.outline.segment_xml=<?xml", 0), 0u);
    EXPECT_EQ(writes[2], uid + " CNC.inherited_generator_only=1");
    EXPECT_EQ(writes[3], uid + " CNC.VER_0001=");
    EXPECT_EQ(writes[4], uid + " CNC.outline.segment=");
    EXPECT_EQ(log->records().size(), 5u);
}

TEST_F(PartStorage, AProgramWrittenAndReadBackIsTheSameOutlineTechnologyAndTiesIncluded) {
    host::CEntity& shelf = named("Shelf");
    const auto program = read(shelf);
    program->clear_dimensions();  // only the tie made below
    const auto outline = query<IOutlineGroupCNC>(program->get_item(0));
    // Depth, tool, a segment's feed, a new drill and a dimension tied from segment 1's end to that
    // drill are each set, so that a single round trip carries them all.
    outline->set_depth_expression("LPZ+1");
    outline->set_tool(tools().GetToolFromIndex(8));
    outline_segment(program, 1)->set_feedSpeedExp("1500");
    auto drill = program->new_drill();
    program->add(drill);
    auto dimension = program->get_dimensions()->new_dimension();
    dimension->get_start()->tie_to_entity(outline->get_item(1), dc_koniec);
    dimension->get_koniec()->tie_to_entity(drill, dc_drill);
    write_cnc_to_part(program, part_of(shelf));

    const auto again = read(shelf);
    EXPECT_EQ(cnc_to_xml_text(again), cnc_to_xml_text(program));
    EXPECT_EQ(query<ICutParametersCNC>(again->get_item(0))->get_depth_expression(), "LPZ+1");
    EXPECT_EQ(outline_segment(again, 1)->get_feedSpeedExp(), "1500");
    // The tie follows the rebuilt outline, not the one the reader replaced.
    ASSERT_EQ(again->get_dimensions()->get_count(), 1);
    EXPECT_TRUE(same_entity(again->get_dimensions()->get_item(0)->get_start()->get_entity(),
                            again->get_item(0)->get_item(1)));
}

TEST_F(PartStorage, HostFlagsDecideSizeMirrorAndTurn) {
    host::CEntity& door = named("Door");  // 596 x 716 x 18
    door.edit_state().dim_reverse = true;
    door.edit_state().mirrored = true;
    const auto stored = empty_program();
    stored->get_plate()->set_rotateInCnc(true);
    door.set_property("CNC.VER_0003", cnc_to_xml_text(stored));

    // The stored program asks for a turn in the machine. The host flags add the mirror and the
    // dim-reverse swap, which makes the plate 716 x 596.
    const auto program = read(door);
    EXPECT_TRUE(part_mirrored);
    EXPECT_TRUE(program->get_plate()->get_dimReverse());
    EXPECT_EQ(program->get_plate()->get_dimensions(), float3(716, 596, 18));
    // Rotated in the machine: (x, y) becomes (y, W - x) with W = 716.
    const auto first = outline_segment(program, 0);
    EXPECT_EQ(first->get_correction(), corrLeft);
    // Before the turn the first segment ran from (0, 716) to (596, 716), along the far edge. With
    // W = 716 it becomes (716, 716) to (716, 120). The mirror changed its correction to the left
    // side.
    EXPECT_EQ(first->get_pointStart(), float2(716, 716));
    EXPECT_EQ(first->get_pointEnd(), float2(716, 120));
}

TEST_F(PartStorage, DrillingsOfOtherPanelsAreInheritedWithoutMovingAnything) {
    host::CEntity& side = named("Side left");
    host::CEntity& bottom = named("Bottom");
    add_mesh_drill(storage_test::drill_record(
        bottom, storage_test::drill_mesh(*project, side, float3(100, 200, 8), float3(0, 0, -1), 10), 10));
    std::vector<float4x4> before;
    project->walk([&](host::CEntity& e) { before.push_back(e.state().matrix); });
    log->clear();

    // Only with this switch on does the read add an INHERITED group, placed as the last item,
    // built from drillings that other parts registered against this one.
    GetConfig()->set_aktualizuj_dziedziczenia(true);
    const auto program = read(side);
    const auto group = program->get_item(program->get_count() - 1);
    EXPECT_EQ(group->get_name(), "INHERITED");
    EXPECT_TRUE(group->get_is_inherited());
    ASSERT_EQ(group->get_count(), 1);
    const auto drill = query<IDrillCNC>(group->get_item(0));
    EXPECT_TRUE(drill->get_is_inherited());
    EXPECT_EQ(drill->get_point_expression(), point3d_exp("100", "200", "18"));
    EXPECT_EQ(drill->get_diameter_expression(), "8");
    EXPECT_EQ(drill->get_depth_expression(), "10");
    EXPECT_EQ(drill->get_comment(), "from Bottom");
    EXPECT_EQ(drill->get_tool().tool_indx, 2);
    // Stored at once; nothing else of the host was touched.
    ASSERT_EQ(property_writes().size(), 1u);
    // The single write begins with the side's uid and then its VER_0003 key, so the program with
    // the inherited group is stored as part of the read.
    EXPECT_EQ(property_writes()[0].find(" CNC.VER_0003=<?xml"), side.uid_text().size());
    std::size_t i = 0;
    // walk visits the entities in the same order as before, so index i pairs each entity with its
    // matrix recorded earlier.
    project->walk([&](host::CEntity& e) {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) EXPECT_EQ(e.state().matrix(r, c), before[i](r, c)) << e.name();
        ++i;
    });

    // Inherited works are made anew on every read, and not at all with the switch off.
    GetConfig()->set_aktualizuj_dziedziczenia(false);
    const auto plain = read(side);
    for (int k = 0; k < plain->get_count(); ++k) EXPECT_FALSE(plain->get_item(k)->get_is_inherited());
}

// Top's active series has an expression that cannot be computed. Reading Bottom afterwards shows
// that the flag is set anew on each read and is not carried over.
TEST_F(PartStorage, TheErrorFlagTellsOnlyWhatFailedInThisRead) {
    host::CEntity& top = named("Top");
    host::CEntity& bottom = named("Bottom");
    top.set_property("CNC.VER_0003", R"(<?xml version="1.0"?><cnc><fileVersion>6</fileVersion>
        <drill><serie active="true"><quantity expression="3+*"/></serie></drill></cnc>)");
    bottom.set_property("CNC.VER_0003", R"(<?xml version="1.0"?><cnc><fileVersion>6</fileVersion><drill/></cnc>)");
    EXPECT_TRUE(read(top)->get_has_error());
    EXPECT_FALSE(read(bottom)->get_has_error());
}

TEST_F(PartStorage, AReadThatFailsLeavesNoProgramToWriteBack) {
    host::CEntity& top = named("Top");
    const auto program = read(named("Bottom"));
    ASSERT_GT(program->get_count(), 0);
    top.set_property("CNC.VER_0003", R"(<?xml version="1.0"?><cnc><fileVersion>6</fileVersion>
        <drill/><drill><side>left</side></drill></cnc>)");
    // The stored text holds a drill whose side cannot be converted, so the read throws. The
    // program handed in is emptied and current_program is cleared, which leaves nothing to write
    // back.
    EXPECT_THROW(read(top, program), EConvertError);
    EXPECT_EQ(program->get_count(), 0);
    EXPECT_FALSE(current_program);
    // The failed read left the stored text as it was.
    EXPECT_EQ(top.property("CNC.VER_0003").find("<side>left</side>") != std::string::npos, true);
}

TEST_F(PartStorage, OlderStoredFormsAreReadAndClearedOnWriting) {
    host::CEntity& back = named("Back");
    back.set_property("CNC.VER_0001", R"(<cnc><fileVersion>5</fileVersion><cut name="Groove"/></cnc>)");
    // The older texts are read ahead of the newer outline XML, which the read ignores while they
    // are present.
    back.set_property("CNC.outline.segment",
                      "true;Outline;c;;false;;LPZ-1;false;2;0;303;3;1500;800;true|"
                      "false;Edge;;;false;;;false;;;;;;;{5E6E0000-0000-4000-8000-000000000001}");
    back.set_property("CNC.outline.segment_xml", "ignored while the older text is there");
    const auto program = read(back);
    // The outline comes first and the cut from VER_0001 second.
    ASSERT_EQ(program->get_count(), 2);
    EXPECT_EQ(program->get_item(1)->get_name(), "Groove");
    const auto outline = query<IOutlineGroupCNC>(program->get_item(0));
    EXPECT_TRUE(outline->get_expanded());
    EXPECT_EQ(outline->get_name(), "Outline");
    EXPECT_EQ(outline->get_depth_expression(), "LPZ-1");
    EXPECT_EQ(outline->get_correction(), corrLeft);
    EXPECT_EQ(outline->get_tool().tool_indx, 9);
    EXPECT_EQ(outline->get_feedSpeedExp(), "1500");
    EXPECT_TRUE(outline->get_oneOutline());
    // The Edge record is applied to the first segment of the outline.
    const auto edge = outline_segment(program, 0);
    EXPECT_EQ(edge->get_name(), "Edge");
    EXPECT_EQ(edge->get_thicknesExp(), "_TOOL_DIMENSION_");
    EXPECT_EQ(edge->get_depth_expression(), "LPZ");
    EXPECT_EQ(edge->get_id(), "{5E6E0000-0000-4000-8000-000000000001}");
    // The second segment had no record: it keeps what the contour gave it.
    EXPECT_EQ(outline_segment(program, 1)->get_name(), "Line");

    write_cnc_to_part(program, part_of(back));
    // After the write the older keys are empty, and so is inherited_generator_only, because this
    // program never set that flag.
    EXPECT_EQ(back.property("CNC.VER_0001"), "");
    EXPECT_EQ(back.property("CNC.outline.segment"), "");
    EXPECT_EQ(back.property("CNC.inherited_generator_only"), "");
    const auto again = read(back);
    EXPECT_EQ(cnc_to_xml_text(again), cnc_to_xml_text(program));
}

TEST_F(PartStorage, AnOutlineOfAnotherVersionIsToldAndNotApplied) {
    // The headless UI records each message it is given, so the test can check what the user was
    // told.
    auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped(ui);
    host::CEntity& back = named("Back");
    back.set_property("CNC.outline.segment_xml",
                      R"(<only_outline><fileVersion>5</fileVersion><outline name="Old"/></only_outline>)");
    const auto program = read(back);
    EXPECT_EQ(program->get_item(0)->get_name(), "PLATE OUTLINE");
    ASSERT_EQ(ui->records().size(), 1u);
    // The unknown outline version is told once, and the outline built from the contours stays in
    // place of the stored one.
    EXPECT_EQ(ui->records()[0].text, "f_ver is unknow for this version CNC plugin. Read Outline!!!");
}

}  // namespace
