// The meshes of the works: their records, display properties, placement values and order, and
// which elements the walks draw.
#include <cmath>
#include <functional>

#include "cnc/plugin/axis_mesh.h"
#include "cnc/plugin/drill_mesh.h"
#include "cnc/plugin/host_access.h"
#include "cnc/plugin/path_placement.h"
#include "cnc/plugin/veneer_mesh.h"
#include "cnc/plugin/works_block.h"
#include "cnc/plugin/works_regeneration.h"
#include "cnc/storage/inherited_drills.h"
#include "plugin_fixture.h"

namespace plugin_test {
namespace {

constexpr double pi = single_pi;
constexpr double half_pi = single_half_pi;

// Each test calls start() in SetUp before building panels, then reads meshes back from the host's
// model.
class MeshTest : public PluginTest {
protected:
    void SetUp() override { start(); }

    // Draws the program into a 600 x 400 x 18 panel and returns the panel's works.
    host::CEntity& draw(const ComPtr<IProgramCNC>& program, bool mirrored = false) {
        // Every call adds a new panel named P, 600 x 400 x 18 mm.
        host::CEntity& part = add_panel("P", {600, 400, 18});
        // Mirroring is set before the program is stored and the works are drawn, because the
        // drawing depends on it.
        part.edit_state().mirrored = mirrored;
        store(part, program);
        // Works are drawn again for all children of the project, not just this panel.
        regenerate_works(app(), project_children(app()).get(), false);
        host::CEntity* works = works_of(part);
        // Throwing here makes the test fail instead of following a null works block.
        if (!works) throw Exception("no works block");
        return *works;
    }
    // A curve, an arc, a line and a drilling, with edge bands on edges 0 and 3.
    auto one_work_of_each_kind() {
        auto program = new_cnc_program();
        add_bezier(program, 4);
        add_arc(program, {100, 100}, {150, 100}, 90, 6);
        add_line(program, {100, 300}, {300, 300}, 5);
        add_drill(program, {100, 50, 18}, 10);
        veneers->edges = {0, 3};
        return program;
    }
    // at() throws std::out_of_range when the works block has fewer children than i.
    const host::MeshData& mesh(host::CEntity& works, size_t i) { return works.children().at(i)->state().mesh; }
    // This returns the property writes the host logged for this entity, in the order they were
    // made, with the entity's identifier and the following space removed. rfind(..., 0) == 0 is a
    // test for that prefix.
    std::vector<std::string> properties_written(const host::CEntity& e) {
        std::vector<std::string> out;
        for (const auto& line : h.log().lines(host::CallKind::property))
            if (line.rfind(e.uid_text() + " ", 0) == 0) out.push_back(line.substr(e.uid_text().size() + 1));
        return out;
    }
    // The half3 position is widened to float3 so that it can be compared with float3 values; the
    // index must lie within the vertex list.
    static float3 at(const host::MeshData& m, int i) {
        const half3& p = m.vertices.at(static_cast<size_t>(i)).position;
        return {p.x, p.y, p.z};
    }
};

// Angles must match within 1e-12 and positions within 1e-9, while scales must match exactly. Size
// and turn must be both present or both absent, and only the z of a turn is compared.
void expect_placement(const TMeshPlacement& got, const TMeshPlacement& want, const std::string& label) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(got.angles[k], want.angles[k], 1e-12) << label << " angle " << k;
        EXPECT_NEAR(got.position[k], want.position[k], 1e-9) << label << " position " << k;
        EXPECT_EQ(got.scale[k], want.scale[k]) << label << " scale " << k;
    }
    ASSERT_EQ(got.size.has_value(), want.size.has_value()) << label;
    if (want.size) {
        for (int k = 0; k < 3; ++k) EXPECT_NEAR((*got.size)[k], (*want.size)[k], 1e-9) << label << " size " << k;
    }
    ASSERT_EQ(got.turn.has_value(), want.turn.has_value()) << label;
    if (want.turn) {
        EXPECT_NEAR(got.turn->z, want.turn->z, 1e-12) << label;
    }
}

// The drilling is a unit cylinder with a centre at vertex 0 and vertex 17, a ring of 16 at 1–16
// and another at 18–33. Vertices 5 and 22 are four of the 16 steps round the ring, 4 × 22.5° = 90°
// away from (0, 1), so x is 1 and y is 0 there.
TEST_F(MeshTest, ADrillingIsAnOutlinedUnitCylinderFollowedByAnEmptyMesh) {
    auto program = new_cnc_program();
    add_drill(program, {100, 50, 18}, 10);
    host::CEntity& works = draw(program);
    ASSERT_EQ(works.children().size(), 2u);
    const host::MeshData& m = mesh(works, 0);
    ASSERT_EQ(m.vertices.size(), 34u);
    // There are 32 fan triangles, 16 for each disc, and a last triangle (index 32) that joins the
    // two centres.
    ASSERT_EQ(m.triangles.size(), 33u);
    ASSERT_EQ(m.quads.size(), 16u);
    EXPECT_EQ(at(m, 17), float3(0, 0, 1));
    EXPECT_EQ(at(m, 1), float3(0, 1, 0));
    EXPECT_NEAR(at(m, 5).x, 1, 1e-7);
    EXPECT_NEAR(at(m, 22).y, 0, 1e-7);
    const TMeshTriangle axis = m.triangles[32];
    EXPECT_EQ((std::vector<int>{axis.a, axis.b, axis.c}), (std::vector<int>{~0, ~17, ~0}));
    const TMeshTriangle last_fan = m.triangles[31];
    EXPECT_EQ((std::vector<int>{last_fan.a, last_fan.b, last_fan.c}), (std::vector<int>{17, 33, 18}));
    const TMeshQuad first = m.quads[0], closing = m.quads[15];
    // The side quads go round the rings in step. The first joins 1, 18, 19, 2, and the closing
    // quad 15 wraps from 16 and 33 back to 18 and 1.
    EXPECT_EQ((std::vector<int>{first.a, first.b, first.c, first.d}), (std::vector<int>{1, ~18, 19, ~2}));
    EXPECT_EQ((std::vector<int>{closing.a, closing.b, closing.c, closing.d}), (std::vector<int>{16, ~33, 18, ~1}));
    ASSERT_EQ(m.parts.size(), 1u);
    EXPECT_EQ(m.parts[0].vertices.last, 33);
    EXPECT_EQ(m.parts[0].quads.last, 15);
    // For this unmirrored panel the normals property is written empty; decimals use a comma, as
    // the host log records them.
    EXPECT_EQ(properties_written(*works.children()[0]),
              (std::vector<std::string>{".entity.fixedmaterial=1", ".entity.nocollisions.active=1",
                                        ".entity.nocollisions.passive=1", ".entity.nohandles=1",
                                        ".material.default.diffuse.blue=0,2", ".material.default.diffuse.green=0,7",
                                        ".material.default.diffuse.red=0", ".mesh.normals.invert=",
                                        "CNC.work.drill=1"}));
    // The second child of the works block belongs to the drilling as an empty mesh, which is why
    // each drilling takes two children.
    EXPECT_TRUE(mesh(works, 1).vertices.empty());
}

// Drawing a drilling makes no records until the host needs them; the box it names for the
// placement is the box of the records it builds then.
TEST_F(MeshTest, ADrillingIsPlacedByTheBoxOfTheRecordsItBuildsLater) {
    auto program = new_cnc_program();
    add_drill(program, {100, 50, 18}, 10);
    // The second drilling lies on edge 1, at x 0 and half the thickness deep.
    add_drill(program, {0, 200, 9}, 8, Side1);
    host::CEntity& works = draw(program, true);
    // Children 0 and 2 are the two drillings; 1 and 3 are their empty meshes.
    for (size_t i : {0, 2}) {
        host::CEntity& drill = *works.children().at(i);
        ASSERT_TRUE(drill.mesh_pending()) << i;
        // The bounds are read while the mesh is still pending. Reading state() then builds the
        // records, and the bounds must not move.
        const host::Bounds placed = drill.world_bounds();
        EXPECT_EQ(drill.state().mesh.vertices.size(), 34u);
        EXPECT_FALSE(drill.mesh_pending());
        EXPECT_EQ(drill.world_bounds().min, placed.min) << i;
        EXPECT_EQ(drill.world_bounds().max, placed.max) << i;
    }
}

// Paths are drawn without records as well; the box each names for its placement must be the
// box of the records it builds later, or the panel shows the path moved or stretched.
TEST_F(MeshTest, APathIsPlacedByTheBoxOfTheRecordsItBuildsLater) {
    // Each kind is built on its own new panel, so the path is always child 0. The saw cut passes
    // tool 6, which the colour test below draws as a saw.
    const std::vector<std::pair<const char*, std::function<void(const ComPtr<IProgramCNC>&)>>> kinds = {
        {"line", [](auto& p) { add_line(p, {100, 300}, {300, 250}, 5); }},
        {"saw cut", [](auto& p) { add_line(p, {20, 10}, {20, 390}, 8, 6); }},
        {"arc", [](auto& p) { add_arc(p, {100, 100}, {150, 100}, 135, 6); }},
        {"curve", [](auto& p) { add_bezier(p, 4); }},
    };
    for (const auto& [kind, add] : kinds)
        for (bool mirrored : {false, true}) {
            const std::string label = std::string(kind) + (mirrored ? " mirrored" : "");
            auto program = new_cnc_program();
            add(program);
            host::CEntity& path = *draw(program, mirrored).children().at(0);
            ASSERT_TRUE(path.mesh_pending()) << label;
            const host::Bounds placed = path.world_bounds();
            EXPECT_FALSE(path.state().mesh.vertices.empty()) << label;
            EXPECT_FALSE(path.mesh_pending()) << label;
            EXPECT_EQ(path.world_bounds().min, placed.min) << label;
            EXPECT_EQ(path.world_bounds().max, placed.max) << label;
        }
}

// Child 0 is the drilling and child 2 the line, since child 1 is the drilling's empty mesh.
TEST_F(MeshTest, AMirroredPanelInvertsTheNormalsOfItsMachiningMeshes) {
    auto program = new_cnc_program();
    add_drill(program, {100, 50, 18}, 10);
    add_line(program, {100, 100}, {300, 100}, 5);
    host::CEntity& works = draw(program, true);
    EXPECT_EQ(works.children()[0]->property(".mesh.normals.invert"), "1");
    EXPECT_EQ(works.children()[2]->property(".mesh.normals.invert"), "1");
}

// Each frame gives the panel size, then two flags that the cases label mirrored and rotated. All
// cases use diameter 8.
TEST(DrillPlacement, FollowsTheFaceTheMirroringAndTheRotationInTheMachine) {
    const TPartFrame plain{{600, 400, 18}, false, false};
    const TPartFrame mirrored{{600, 400, 18}, true, false};
    const TPartFrame rotated{{600, 400, 18}, false, true};
    struct Case {
        const char* label;
        TPartFrame frame;
        TSide side;
        float3 p;
        double h;
        TMeshPlacement want;
    };
    const std::optional<float3> no_turn;
    const float3 turn(0, 0, half_pi);
    // Along the cases: a negative depth makes the size's z negative and moves the z position by
    // 10. The back face has no flip about y, while the front face turns by pi. Mirroring changes
    // only x, from -404 to 396. Rotation swaps the roles of x and y. The edges turn a quarter
    // about x or y and move scale 1 to the axis of the edge.
    const Case cases[] = {
        {"front face", plain, Side0, {100, 50, 18}, 10, {{0, pi, 0}, float3(8, 8, 10), no_turn, {-404, -304, -1}, {2, 2, 1}}},
        {"front face, negative depth", plain, Side0, {100, 50, 18}, -10,
         {{0, pi, 0}, float3(8, 8, -10), no_turn, {-404, -304, 9}, {2, 2, 1}}},
        {"back face", plain, Side5, {100, 50, 0}, 10, {{0, 0, 0}, float3(8, 8, 10), no_turn, {-404, -304, -9}, {2, 2, 1}}},
        {"back face, negative depth", plain, Side5, {100, 50, 0}, -10,
         {{0, 0, 0}, float3(8, 8, -10), no_turn, {-404, -304, -19}, {2, 2, 1}}},
        {"back face, mirrored", mirrored, Side5, {100, 50, 0}, 10,
         {{0, 0, 0}, float3(8, 8, 10), no_turn, {396, -304, -9}, {2, 2, 1}}},
        {"back face, rotated", rotated, Side5, {100, 50, 0}, 10,
         {{0, 0, 0}, float3(8, 8, 10), no_turn, {296, -404, -9}, {2, 2, 1}}},
        {"edge 1, rotated: turned twice", rotated, Side1, {0, 50, 9}, 10,
         {{0, half_pi, 0}, float3(8, 8, 10), turn, {296, -600, -4}, {1, 2, 2}}},
        {"edge 3", plain, Side3, {600, 50, 9}, 10,
         {{0, -half_pi, 0}, float3(8, 8, 10), no_turn, {590, -304, -4}, {1, 2, 2}}},
        {"edge 2, rotated", rotated, Side2, {100, 0, 9}, 10,
         {{-half_pi, 0, 0}, float3(8, 8, 10), turn, {390, -404, -4}, {2, 1, 2}}},
        {"edge 4, rotated", rotated, Side4, {100, 400, 9}, 10,
         {{half_pi, 0, 0}, float3(8, 8, 10), turn, {-400, -404, -4}, {2, 1, 2}}},
    };
    for (const Case& c : cases) expect_placement(drill_placement(c.frame, c.side, c.p, 8, c.h), c.want, c.label);
}

// Coordinates are in metres. The line from 100 to 300 mm gives x 0.1 and 0.3, the top is at 0.018,
// and the bottom at 0.018 - 0.005 = 0.013 for a depth of 5. Vertex 10 is the plate's corner (0.6,
// 0.4, 0).
TEST_F(MeshTest, AStraightCutIsTheBoxOfItsBandWithTheArrowAndThePlateCorners) {
    auto program = new_cnc_program();
    add_line(program, {100, 100}, {300, 100}, 5);
    host::CEntity& works = draw(program);
    const host::MeshData& m = mesh(works, 0);
    ASSERT_EQ(m.vertices.size(), 15u);
    ASSERT_EQ(m.triangles.size(), 2u);
    ASSERT_EQ(m.quads.size(), 6u);
    EXPECT_NEAR(at(m, 0).x, 0.1, 1e-7);
    EXPECT_NEAR(at(m, 1).x, 0.3, 1e-7);
    EXPECT_NEAR(std::fabs(at(m, 0).y - at(m, 4).y), 0.008, 1e-7) << "the mill's width";
    EXPECT_NEAR(at(m, 0).z, 0.018, 1e-7);
    EXPECT_NEAR(at(m, 3).z, 0.013, 1e-7);
    EXPECT_NEAR(at(m, 2).z, 0.013, 1e-7);
    EXPECT_EQ(at(m, 10), float3(half3(0.6, 0.4, 0)));
    const TMeshQuad q = m.quads[5];
    EXPECT_EQ((std::vector<int>{q.a, q.b, q.c, q.d}), (std::vector<int>{~3, ~2, ~6, ~7}));
    const TMeshTriangle arrow = m.triangles[1];
    // The second triangle is the arrow; all its indices are in complement form and point to
    // vertices 13 and 14.
    EXPECT_EQ((std::vector<int>{arrow.a, arrow.b, arrow.c}), (std::vector<int>{~14, ~14, ~13}));
}

TEST_F(MeshTest, ACutWithASawIsYellowAndWithAMillMagenta) {
    auto program = new_cnc_program();
    // The lines differ only in their last argument, 6 or 7, which selects the tool and so the
    // colour.
    add_line(program, {100, 100}, {300, 100}, 5, 6);
    add_line(program, {100, 200}, {300, 200}, 5, 7);
    host::CEntity& works = draw(program);
    auto colour = [&](size_t i) {
        const auto& e = *works.children()[i];
        return e.property(".material.default.diffuse.red") + "/" + e.property(".material.default.diffuse.green") +
               "/" + e.property(".material.default.diffuse.blue");
    };
    EXPECT_EQ(colour(0), "1/1/0");
    // The second colour is written with comma decimals, as the host stores it.
    EXPECT_EQ(colour(1), "0,9/0,1/0,9");
}

// The bounds reach 10 mm left of the panel, so the unmirrored x is -(600 + 10) = -610. z starts at
// -9, half the thickness. With depth 20 and end 5 it moves 2 further, the part below the 18 mm
// panel. With 30 and 25 it moves 7, taken from the end depth.
TEST(PathPlacement, TakesTheOverhangAndTheDeepestEndIntoAccount) {
    const float3 G(600, 400, 18);
    const TPlateBounds bounds{-10, 20, 300, 120, false};
    struct Case {
        const char* label;
        bool mirrored, rotated;
        TPlateBounds b;
        double depth, depth_end;
        float3 position;
    };
    // With max x 650 the path passes the right edge by 50. A mirrored panel puts that at -650,
    // while the 10 mm to the left no longer changes x.
    const TPlateBounds wide{0, 0, 650, 120, false};
    const Case cases[] = {
        {"overhang to the left", false, false, bounds, 5, 5, {-610, -400, -9}},
        {"deeper than the panel", false, false, bounds, 20, 5, {-610, -400, -11}},
        {"end deeper: the end wins", false, false, bounds, 30, 25, {-610, -400, -16}},
        {"mirrored", true, false, bounds, 5, 5, {-600, -400, -9}},
        {"mirrored, past the right edge", true, false, wide, 5, 5, {-650, -400, -9}},
        {"rotated", false, true, bounds, 5, 5, {-400, -610, -9}},
        {"mirrored and rotated", true, true, wide, 5, 5, {-400, -650, -9}},
    };
    for (const Case& c : cases) {
        const TMeshPlacement p = path_mesh_placement({G, c.mirrored, c.rotated}, c.b, c.depth, c.depth_end);
        expect_placement(p, {{0, 0, 0}, std::nullopt, std::nullopt, c.position, {2, 2, 1}}, c.label);
    }
}

TEST_F(MeshTest, AnArcOfNinetyDegreesHasEighteenPointsPerEdge) {
    auto program = new_cnc_program();
    auto arc = add_arc(program, {100, 100}, {150, 100}, 90, 6);
    // The depth at the start is 6 and at the end 12. With an 18 mm panel the bottom runs from
    // 0.018 - 0.006 = 0.012 down to 0.018 - 0.012 = 0.006.
    arc->set_depthEndExp("12");
    host::CEntity& works = draw(program);
    const host::MeshData& m = mesh(works, 0);
    EXPECT_EQ(m.vertices.size(), 79u);
    EXPECT_EQ(m.quads.size(), 70u);
    EXPECT_EQ(m.triangles.size(), 2u);
    EXPECT_NEAR(at(m, 0).z, 0.018, 1e-7);
    EXPECT_NEAR(at(m, 1).z, 0.012, 1e-7) << "the bottom starts at the depth";
    EXPECT_NEAR(at(m, 35).z, 0.006, 1e-7) << "and steps down to the end depth";
    const TMeshTriangle arrow = m.triangles[1];
    // The arrow is the second triangle, as it is for the straight cut, here using vertices 73 and
    // 74.
    EXPECT_EQ((std::vector<int>{arrow.a, arrow.b, arrow.c}), (std::vector<int>{~74, ~73, ~74}));
}

TEST_F(MeshTest, OnAMirroredPanelTheArcsPairsComeBottomFirst) {
    auto program = new_cnc_program();
    add_arc(program, {100, 100}, {150, 100}, 90, 6);
    host::CEntity& works = draw(program, true);
    const host::MeshData& m = mesh(works, 0);
    // On a mirrored panel vertex 0 of each pair is the bottom (0.012) and vertex 1 the top
    // (0.018), both at the same x.
    EXPECT_NEAR(at(m, 0).z, 0.012, 1e-7);
    EXPECT_NEAR(at(m, 1).z, 0.018, 1e-7);
    EXPECT_EQ(at(m, 0).x, at(m, 1).x);
}

TEST_F(MeshTest, ABezierAlwaysHas216VerticesAndItsStartDiscOnTheFirstPoint) {
    auto program = new_cnc_program();
    add_bezier(program, 4);
    host::CEntity& works = draw(program);
    const host::MeshData& m = mesh(works, 0);
    EXPECT_EQ(m.vertices.size(), 216u);
    EXPECT_EQ(m.triangles.size(), 74u);
    EXPECT_EQ(m.quads.size(), 101u);
    // Vertex 172 lies on the curve's first point, (0.1, 0.1) m. Vertex 173 is 4 mm below the top:
    // 0.018 - 0.004 = 0.014, the 4 given to add_bezier.
    EXPECT_NEAR(at(m, 172).x, 0.1, 1e-7);
    EXPECT_NEAR(at(m, 172).y, 0.1, 1e-7);
    EXPECT_NEAR(at(m, 173).z, 0.014, 1e-7);
    EXPECT_NEAR(at(m, 128).x, 0.3, 1e-7) << "the centre line ends on the last point";
}

// The origin marker takes the 18 mm thickness as its size on all three axes, and the axis line
// takes a length of 800. When the panel is mirrored, the scale's y becomes -2.
TEST(AxisPlacement, SizesTheLineAndTheMarkerFromThePanel) {
    const TPartFrame plain{{600, 400, 18}, false, false};
    expect_placement(axis_placement(plain, TAxisMark::axis_line),
                     {{0, half_pi, 0}, float3(0, 0, 800), std::nullopt, {-600, -400, -9}, {1, 2, 2}}, "axis line");
    expect_placement(axis_placement(plain, TAxisMark::origin_marker),
                     {{0, 0, 0}, float3(18, 18, 18), std::nullopt, {-600, -400, -9}, {2, 2, 1}}, "origin marker");
    expect_placement(axis_placement({{600, 400, 18}, true, true}, TAxisMark::origin_marker),
                     {{0, -half_pi, 0}, float3(18, 18, 18), std::nullopt, {382, 600, -9}, {1, -2, 2}},
                     "origin marker, mirrored and rotated");
    expect_placement(axis_placement({{600, 400, 18}, true, false}, TAxisMark::axis_line),
                     {{0, half_pi, 0}, float3(0, 0, 800), std::nullopt, {-1000, -400, -9}, {1, -2, 2}},
                     "axis line, mirrored");
}

// The gap is 20. Edges 2 and 3 stay where they are when the panel is mirrored; only edges 0 and 1
// move.
TEST(VeneerPlacement, AMirroredPanelMovesItsSideEdgesByTheGap) {
    const float3 plate(600, 400, 18);
    const std::pair<int, float2> plain[] = {{0, {-600, -400}}, {1, {0, -400}}, {2, {-600, 0}}, {3, {-600, -400}}};
    const std::pair<int, float2> mirrored[] = {{0, {640, -400}}, {1, {-1240, -400}}, {2, {-600, 0}}, {3, {-600, -400}}};
    for (const auto& [edge, xy] : plain)
        expect_placement(veneer_placement(plate, 20, false, edge),
                         {{0, 0, 0}, plate, std::nullopt, {xy.x, xy.y, -9}, {2, 2, 1}}, "edge " + std::to_string(edge));
    for (const auto& [edge, xy] : mirrored)
        expect_placement(veneer_placement(plate, 20, true, edge),
                         {{0, 0, 0}, plate, std::nullopt, {xy.x, xy.y, -9}, {2, 2, 1}},
                         "mirrored edge " + std::to_string(edge));
}

// The panel sits at x 1 and shows its axis (property -1), so it gets 9 children. In order these
// are the drilling (34 vertices) and its empty mesh, the line (15), the arc (79), the curve (216),
// the axis line (2), the origin marker (4), and two edge bands at 7 and 8. Everything from index 5
// on is muted.
TEST_F(MeshTest, WorksAreFiledDrillingsCutsArcsCurvesThenAxesAndEdgeBands) {
    auto program = one_work_of_each_kind();
    host::CEntity& part = add_panel("Axes", {600, 400, 18}, {1, 0, 0});
    part.set_property("CNC.show_part_axis", "-1");
    store(part, program);
    regenerate_works(app(), project_children(app()).get(), false);
    host::CEntity& works = *works_of(part);
    std::vector<size_t> counts;
    for (const auto& child : works.children()) counts.push_back(child->state().mesh.vertices.size());
    ASSERT_EQ(counts.size(), 9u);
    EXPECT_EQ(std::vector<size_t>(counts.begin(), counts.begin() + 7), (std::vector<size_t>{34, 0, 15, 79, 216, 2, 4}));
    for (size_t i = 5; i < 9; ++i) EXPECT_EQ(works.children()[i]->property(".entity.muted"), "1") << i;
    // For the marker, unlike the drilling, the colour is written red, green, blue with point
    // decimals, and muted comes last.
    EXPECT_EQ(properties_written(*works.children()[6]),
              (std::vector<std::string>{".entity.fixedmaterial=1", ".entity.nocollisions.active=1",
                                        ".entity.nocollisions.passive=1", ".entity.nohandles=1",
                                        ".material.default.diffuse.red=1", ".material.default.diffuse.green=0.45",
                                        ".material.default.diffuse.blue=0", ".entity.muted=1"}));
    // Edge 0 runs along y at x = -gap (0 in the example settings), edge 3 along x at y = -gap.
    const host::MeshData& left = mesh(works, 7);
    // Edge 0 lies at x = -gap, and the gap is 0 in the example settings.
    EXPECT_EQ(at(left, 0).x, 0);
    EXPECT_GT(at(left, 1).y, 0);
    // The edge band is a fan: one triangle for each vertex after the first.
    ASSERT_EQ(left.triangles.size(), left.vertices.size() - 1);
    EXPECT_EQ((std::vector<int>{left.triangles[0].a, left.triangles[0].b, left.triangles[0].c}),
              (std::vector<int>{0, ~1, 0}));
    EXPECT_GT(at(mesh(works, 8), 1).x, 0);
    EXPECT_TRUE(messages().empty());
}

// Every machining mesh and edge band tells the host its size first: one allocation each, nothing
// spare, which is what keeps a large export's memory and time down.
TEST_F(MeshTest, EachMeshTakesItsStorageOnceAndWhole) {
    auto program = one_work_of_each_kind();
    host::CEntity& part = add_panel("Axes", {600, 400, 18}, {1, 0, 0});
    store(part, program);
    regenerate_works(app(), project_children(app()).get(), false);
    host::CEntity& works = *works_of(part);
    ASSERT_EQ(works.children().size(), 7u);
    for (size_t i : {0, 2, 3, 4, 5, 6}) {
        const host::MeshData& m = mesh(works, i);
        EXPECT_EQ(m.vertices.capacity(), m.vertices.size()) << i;
        EXPECT_EQ(m.triangles.capacity(), m.triangles.size()) << i;
        EXPECT_EQ(m.quads.capacity(), m.quads.size()) << i;
    }
}

TEST_F(MeshTest, EdgeBandsNeedTheVeneerServiceAndBothSettings) {
    auto program = new_cnc_program();
    veneers->edges = {0};
    host::CEntity& part = add_panel("P", {600, 400, 18});
    part.edit_state().mirrored = true;
    store(part, program);
    regenerate_works(app(), project_children(app()).get(), false);
    ASSERT_EQ(works_of(part)->children().size(), 1u);
    // Mirroring swaps the side edges, so edge 0 is drawn at x = 0.6 m.
    EXPECT_NEAR(at(mesh(*works_of(part), 0), 0).x, 0.6, 1e-7) << "edge 0 of a mirrored panel is drawn as edge 1";

    // Bands need paint_veneers and a veneer service. Turning off either one removes the band, and
    // neither case may report a message.
    GetConfig()->set_paint_veneers(false);
    regenerate_works(app(), project_children(app()).get(), false);
    EXPECT_TRUE(works_of(part)->children().empty());
    GetConfig()->set_paint_veneers(true);
    veneer_service = nullptr;
    regenerate_works(app(), project_children(app()).get(), false);
    EXPECT_TRUE(works_of(part)->children().empty());
    EXPECT_TRUE(messages().empty());
}

// The Build functions are called directly on a fresh block for each case. A drilling gives 2
// meshes (its drawing and the empty one) and every other case 0.
TEST_F(MeshTest, TheWalksSkipWhatIsInactiveNotExportedInheritedOrInAnOutline) {
    plate_size = float3(600, 400, 18);
    host::CEntity& part = add_panel("P", {600, 400, 18});
    struct Case {
        const char* label;
        void (*build)(const ComPtr<IProgramCNC>&);
        size_t meshes;
    };
    const Case cases[] = {
        {"a drilling", [](const ComPtr<IProgramCNC>& p) { add_drill(p, {100, 50, 18}, 10); }, 2},
        {"an inactive group hides its active children",
         [](const ComPtr<IProgramCNC>& p) {
             auto group = p->new_group();
             group->set_active_exp("0");
             p->add(group);
             add_drill(p, {100, 50, 18}, 10, Side0, group);
         },
         0},
        {"a series of 0 pieces",
         [](const ComPtr<IProgramCNC>& p) {
             TSerie serie;
             serie.active = true;
             // Zero pieces means no drilling is drawn at all.
             serie.quantityExp = "0";
             serie.distanceExp = "32";
             add_drill(p, {100, 50, 18}, 10)->set_serie(serie);
         },
         0},
        {"a group that is not exported",
         [](const ComPtr<IProgramCNC>& p) {
             auto group = p->new_group();
             group->set_exportToCnc(false);
             p->add(group);
             add_drill(p, {100, 50, 18}, 10, Side0, group);
         },
         0},
        {"an inherited drilling", [](const ComPtr<IProgramCNC>& p) { add_drill(p, {100, 50, 18}, 10)->set_is_inherited(true); },
         0},
        {"a segment of an outline group",
         [](const ComPtr<IProgramCNC>& p) {
             auto outline = p->new_outline_group();
             p->add(outline);
             auto line = p->new_line();
             line->set_pointStartExp(point2d_exp("0", "0"));
             line->set_pointEndExp(point2d_exp("100", "0"));
             outline->add(line);
         },
         0},
        {"a path with one segment in error draws none",
         [](const ComPtr<IProgramCNC>& p) {
             auto path = p->new_setup_group();
             path->set_tool(tools().GetToolFromIndex(7));
             path->set_depth_expression("5");
             p->add(path);
             // The second end is an expression that cannot be worked out. An error in one segment
             // drops the whole path, including the segment that is valid.
             for (const char* end : {"100", "no such value"}) {
                 auto line = p->new_line();
                 line->set_pointStartExp(point2d_exp("0", "0"));
                 line->set_pointEndExp(point2d_exp(end, "0"));
                 path->add(line);
             }
         },
         0},
    };
    for (const Case& c : cases) {
        auto program = new_cnc_program();
        // The plate is tied to panel P before the program is built.
        program->get_plate()->set_trvkPart(ComPtr<IPartEntity>(&part));
        c.build(program);
        // Errors are found before the walks so they can skip the segment in error.
        program->check_all_errors();
        ComPtr<INBlock> block = h.project().CreateBlock();
        TWorksContext ctx{current_project(app()), program, block, ComPtr<INEntity>(&part), {}};
        BuildDrillWorks(ctx, program);
        BuildLineWorks(ctx, program);
        BuildArcWorks(ctx, program);
        BuildBezierWorks(ctx, program);
        EXPECT_EQ(host::host_entity_of(block.get())->children().size(), c.meshes) << c.label;
    }
    EXPECT_TRUE(messages().empty());
}

TEST_F(MeshTest, DrillingsThatReachOutOfThePanelAreRecordedWhenInheritanceIsOn) {
    auto program = new_cnc_program();
    // Depth -12 reaches out of the panel; 10 stays inside; the third drilling is forced to count
    // as inherited.
    add_drill(program, {100, 50, 18}, -12);
    add_drill(program, {200, 50, 18}, 10);
    add_drill(program, {300, 50, 18}, 10)->set_force_inherited(true);
    draw(program);
    // With inheritance off, no drilling is recorded.
    EXPECT_TRUE(mesh_drills().empty());

    GetConfig()->set_aktualizuj_dziedziczenia(true);
    regenerate_works(app(), project_children(app()).get(), false);
    const host::CEntity& part = *h.project().find_by_name("P");
    // Two records: the one reaching out and the forced one. The drilling with depth 10 is not
    // recorded.
    ASSERT_EQ(mesh_drills().size(), 2u);
    const TRecMeshDrill& r = mesh_drills()[0];
    EXPECT_EQ(r.entParent_ID, part.uid_text());
    EXPECT_EQ(r.depth, 12);
    EXPECT_EQ(r.diameter, 8);
    EXPECT_EQ(r.positionExp.x, "-1");
    EXPECT_EQ(r.on_side, Side0);
    const host::CEntity& drawn = *works_of(*h.project().find_by_name("P"))->children()[0];
    // The record points to the drawn mesh (child 0) and copies its matrix.
    EXPECT_EQ(host::host_entity_of(r.entMesh.get()), &drawn);
    EXPECT_EQ(r.martix_in, drawn.state().matrix);
    EXPECT_TRUE(mesh_drills()[1].force_inherited);
}

}  // namespace
}  // namespace plugin_test
