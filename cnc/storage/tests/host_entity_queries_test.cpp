/*
 * Tests the host entity queries on a fixture project: which outermost group names and numbers a
 * part, and which parts carrying a program lie within a margin of a part's box. The fixture adds
 * found_near, which returns the names that find_cnc_parts_in_box reports, in its order. It also
 * adds with_program, which marks a part by giving it a program property.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/tapi/host_status.h"
#include "cnc/storage/host_entity_queries.h"
#include "storage_fixture.h"

namespace {

class HostQueries : public storage_test::StorageTest {
protected:
    std::vector<std::string> found_near(host::CEntity& part, double margin) {
        TArrayEntities result;
        find_cnc_parts_in_box(result, query<INEntity>(&part), ole_get(project, &IProject::GetEntities), margin);
        std::vector<std::string> names;
        for (const auto& e : result) names.push_back(ole_get(e, &IEntity::GetName));
        return names;
    }
    static host::CEntity& with_program(host::CEntity& part) {
        part.set_property("CNC.VER_0003", "<cnc/>");
        return part;
    }
};

TEST_F(HostQueries, TheOutermostGroupGivesNameAndNumbering) {
    auto& cabinet = add_group("Cabinet");
    auto& drawer = add_group("Drawer", &cabinet);
    auto& front = add_part("Front", float3(0.5, 0.3, 0.018), float3(), &drawer);
    auto& loose = add_part("Loose", float3(0.5, 0.3, 0.018));
    // The inner values 7 and 12 must be passed over in favour of the outermost group's value.
    drawer.set_property("CNC.numbering", "7");
    front.set_property("CNC.numbering", "12");
    loose.set_property("CNC.numbering", "3");

    EXPECT_EQ(top_parent_name(query<IEntity>(&front)), "Cabinet");
    EXPECT_EQ(top_parent_name(query<IEntity>(&loose)), "Loose");
    // The outermost group wins even without a value of its own.
    EXPECT_EQ(top_parent_numbering(query<IEntity>(&front)), "");
    cabinet.set_property("CNC.numbering", "1");
    EXPECT_EQ(top_parent_numbering(query<IEntity>(&front)), "1");
    EXPECT_EQ(top_parent_numbering(query<IEntity>(&loose)), "3");
}

TEST_F(HostQueries, PartsWithProgramsNearAPartAreFound) {
    const float3 panel(0.5, 0.3, 0.018);
    // Parts are 500 mm by 300 mm, so an x offset of 0.53 leaves a 30 mm gap and a y offset of
    // 0.305 leaves a 5 mm gap. No program and In edged are reported at no margin.
    auto& part = with_program(add_part("Part", panel));
    with_program(add_part("Far", panel, float3(0.53, 0, 0)));   // 30 mm away
    with_program(add_part("Near", panel, float3(-0.51, 0, 0)));  // 10 mm away
    add_part("No program", panel, float3(0, 0.305, 0));
    auto& group = add_group("Group");
    with_program(add_part("In group", panel, float3(0, -0.305, 0), &group));  // 5 mm away
    host::EntityState edged;
    edged.kind = host::EntityKind::block;
    edged.name = "Edged";
    edged.edged = true;
    auto& block = *project->add_entity(edged);
    with_program(add_part("In edged", panel, float3(0, 0, 0.02), &block));

    // At 18 mm the 30 mm gap stays out, and at 10 mm Near's gap equals the margin exactly.
    EXPECT_EQ(found_near(part, 18), (std::vector<std::string>{"Near", "In group"}));
    EXPECT_EQ(found_near(part, 35), (std::vector<std::string>{"Far", "Near", "In group"}));
    // Boxes that only touch the grown box do not count.
    EXPECT_EQ(found_near(part, 10), (std::vector<std::string>{"In group"}));
}

}  // namespace
