/*
 * Tests how drillings recorded by one panel are inherited by another panel they cut into: the side
 * and corner chosen for a drilling's direction, which meshes qualify, and the position in the
 * receiving panel's own plate coordinates. The fixture places a flat Owner and a Panel stood on
 * its long edge. It records drill meshes against Owner with add_mesh_drill, runs InheritDrills on
 * Panel and collects the result with take_inherited_drills. placements snapshots every matrix in
 * the project, so a test can show the run leaves them unchanged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "cnc/model/number_texts.h"
#include "cnc/storage/inherited_drills.h"
#include "drill_meshes.h"
#include "storage_fixture.h"

namespace {

using storage_test::drill_mesh;
using storage_test::drill_record;

class InheritedDrills : public storage_test::StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        owner = &add_part("Owner", float3(0.6, 0.4, 0.018), float3(0, 0, 0.5));
        // The inheriting panel stands turned in the host: on its long edge, along y.
        host::EntityState state;
        state.kind = host::EntityKind::part;
        state.name = "Panel";
        state.size = float3(0.6, 0.4, 0.018);
        float4x4 turn = float4x4::identity();
        // Turning a quarter about z and then a quarter about x stands the 600 x 400 x 18 panel on
        // its long edge, and part_frame places it at (1, 2, 3).
        turn.rz(M_PI / 2);
        turn.rx(M_PI / 2);
        state.matrix = host::part_frame(float3(1, 2, 3), turn, state.size);
        panel = project->add_entity(state).get();
        // The plate takes the panel's size in millimetres, so inherited positions read in the same
        // units as the tips given to drill_mesh.
        program->get_plate()->set_dimensions(float3(600, 400, 18));
    }

    TArrayMeshDrill inherit() {
        InheritDrills(query<INBlock>(panel), program);
        // Taking clears what was computed, so a second take is empty.
        return take_inherited_drills(query<INEntity>(panel));
    }

    std::map<std::string, std::vector<double>> placements() const {
        std::map<std::string, std::vector<double>> all;
        project->walk([&](host::CEntity& e) {
            const float4x4 m = e.state().matrix;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c) all[e.uid_text()].push_back(m(r, c));
        });
        return all;
    }

    host::CEntity* owner = nullptr;
    host::CEntity* panel = nullptr;
    ComPtr<IProgramCNC> program = empty_program();
};

TEST(InheritedDrillSide, DirectionsRoundToAnAxisOrFail) {
    struct Case {
        float3 direction;
        bool rotated;
        TSide side;
        bool error;
    };
    // Unrotated, -z and +z are the faces Side0 and Side5, and +x, +y, -x, -y are Side1 to Side4. A
    // plate rotated in the machine keeps the faces but shifts the edges, so +x becomes Side4 and
    // +y becomes Side1. Length does not matter, as (0, 0, -5) shows, and (0.9, 0.3, 0.3) still
    // rounds to +x, while a diagonal, a zero vector and NaN fail.
    const Case cases[] = {
        {{0, 0, -1}, false, Side0, false}, {{1, 0, 0}, false, Side1, false},  {{0, 1, 0}, false, Side2, false},
        {{-1, 0, 0}, false, Side3, false}, {{0, -1, 0}, false, Side4, false}, {{0, 0, 1}, false, Side5, false},
        {{0, 0, -5}, true, Side0, false},  {{1, 0, 0}, true, Side4, false},   {{0, 1, 0}, true, Side1, false},
        {{-1, 0, 0}, true, Side2, false},  {{0, -1, 0}, true, Side3, false},  {{0, 0, 1}, true, Side5, false},
        {{0.9, 0.3, 0.3}, false, Side1, false}, {{0.7, 0.7, 0}, false, Side0, true}, {{0, 0, 0}, false, Side0, true},
        {{NAN, 0, 1}, false, Side0, true},
    };
    for (const Case& c : cases) {
        bool error = false;
        const TSide side = drill_side_from_direction(c.direction, c.rotated, error);
        EXPECT_EQ(error, c.error) << c.direction.x << "," << c.direction.y << "," << c.direction.z;
        // The returned side is not checked for failing directions.
        if (!c.error) {
            EXPECT_EQ(side, c.side) << c.direction.x << "," << c.direction.y << "," << c.direction.z;
        }
    }
    EXPECT_EQ(corner_for_inherited_side(Side3), aRB);
    EXPECT_EQ(corner_for_inherited_side(Side4), aLT);
    EXPECT_EQ(corner_for_inherited_side(Side1), aLB);
}

TEST_F(InheritedDrills, AFaceDrillingIsTakenOverInThePanelsOwnCoordinates) {
    // The tip is 8 mm up and drilled 10 mm along -z, so the drilling starts at 18 mm, the panel's
    // top face, which is the expected position.
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(100, 50, 8), float3(0, 0, -1), 10), 10));
    const auto before = placements();
    const TArrayMeshDrill drills = inherit();
    ASSERT_EQ(drills.size(), 1u);
    const TRecMeshDrill& d = drills[0];
    EXPECT_FALSE(d.error_side);
    EXPECT_EQ(d.on_side, Side0);
    EXPECT_EQ(d.corner, aLB);
    EXPECT_EQ(d.positionExp, point3d_exp("100", "50", "18"));
    EXPECT_TRUE(same_object(d.entKomuWierce.get(), query<INEntity>(panel).get()));
    // Squaring the panel was only for the computation: every placement is exactly as before.
    EXPECT_EQ(placements(), before);
    // The computation is forgotten once taken.
    EXPECT_TRUE(take_inherited_drills(query<INEntity>(panel)).empty());
}

TEST_F(InheritedDrills, OnlyMarkedMeshesOfOtherPanelsThatReallyOverlapCount) {
    // Only a mesh recorded by Owner and marked "1" can qualify, so the panel's own record, an
    // empty mark and a mark of "2" are all passed over.
    auto& own = drill_mesh(*project, *panel, float3(100, 50, 8), float3(0, 0, -1), 10);
    add_mesh_drill(drill_record(*panel, own, 10));  // the panel's own drilling
    auto& unmarked = drill_mesh(*project, *panel, float3(200, 50, 8), float3(0, 0, -1), 10);
    unmarked.set_property("CNC.work.drill", "");
    add_mesh_drill(drill_record(*owner, unmarked, 10));
    auto& other = drill_mesh(*project, *panel, float3(300, 50, 8), float3(0, 0, -1), 10);
    other.set_property("CNC.work.drill", "2");
    add_mesh_drill(drill_record(*owner, other, 10));
    // Standing on the panel's top face: the boxes only touch.
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(400, 50, 28), float3(0, 0, -1), 10), 10));
    EXPECT_TRUE(inherit().empty());
}

TEST_F(InheritedDrills, ADrillingStartingTooFarOutsideIsSkipped) {
    // The tip 8 mm deep; the start 18 mm above the face is skipped, 17.9 mm is not.
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(100, 50, 8), float3(0, 0, -1), 28), 28));
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(200, 50, 8), float3(0, 0, -1), 27.9), 27.9));
    InheritDrills(query<INBlock>(panel), program);
    const TArrayMeshDrill drills = take_inherited_drills(query<INEntity>(panel));
    ASSERT_EQ(drills.size(), 1u);
    EXPECT_EQ(drills[0].positionExp.x, "200");
}

TEST_F(InheritedDrills, OnAPlateRotatedInTheMachineEdgeDrillingsTurnWithIt) {
    program->get_plate()->set_rotateInCnc(true);
    // The +x drilling tipped 10 mm in starts at the left edge, x = 0, and on the rotated plate it
    // is reported on Side4 at (200, 0, 9).
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(10, 200, 9), float3(1, 0, 0), 10), 10));
    add_mesh_drill(drill_record(*owner, drill_mesh(*project, *panel, float3(300, 200, 9), float3(std::sqrt(0.5), std::sqrt(0.5), 0), 10), 10));
    const TArrayMeshDrill drills = inherit();
    ASSERT_EQ(drills.size(), 2u);
    EXPECT_EQ(drills[0].on_side, Side4);
    EXPECT_EQ(drills[0].corner, aLT);
    EXPECT_EQ(drills[0].positionExp, point3d_exp("200", "0", "9"));
    EXPECT_TRUE(drills[1].error_side);  // diagonal: left for the reader to drop
}

}  // namespace
