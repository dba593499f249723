/*
 * Tests the host's entity objects on a project loaded from small.json and, in a second fixture, on
 * a one-part project given as text. The first fixture checks that the IEntity and INEntity views
 * are one object sharing one property store, and which interfaces each kind answers. It also
 * covers how deletion clears links, members and the selection, what the call log records, parent
 * changes and world boxes. WorksPlacementTest places drilling meshes by composing rotation, size,
 * position, the part's matrix and a local scale. It checks their boxes, and that a deferred
 * IMeshBuilder runs at most once, only when records are read or the plug-ins unload.
 */
#include "platform/host/entity.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/tapi/host_status.h"
#include "platform/host/host.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"

namespace host {
namespace {

class EntityTest : public ::testing::Test {
protected:
    // log is declared before project, so it already exists when the project is made with it; every
    // test of this fixture starts from the same small.json.
    EntityTest() : log(std::make_shared<CallLog>()), project(make_object<CProject>(log)) {
        load_project_file(*project, std::string(MP_TEST_DATA) + "/small.json");
    }
    // Throws rather than returning null, so a misspelt name fails the test with a message instead
    // of dereferencing null.
    CEntity& named(const std::string& name) {
        CEntity* e = project->find_by_name(name);
        if (!e) throw std::runtime_error("no entity " + name);
        return *e;
    }

    std::shared_ptr<CallLog> log;
    ComPtr<CProject> project;
};

// Goes from the first top-level entity to its first member through IEntity, then queries INEntity
// on that member. Both must be one object, and a value written through either property view reads
// back through the other. An unset key reads empty, just like a key set to an empty value.
TEST_F(EntityTest, BothViewsAreOneObjectWithOneStore) {
    ComPtr<IEntity> tlb;
    ComPtr<IEntityList> top;
    ole_call(project, &IProject::GetEntities, top);
    ComPtr<IEntityList> members = ole_get(ole_get(top, &IEntityList::GetItem, 0), &IEntity::GetChildren);
    tlb = ole_get(members, &IEntityList::GetItem, 0);
    ComPtr<INEntity> native = query<INEntity>(tlb);
    ASSERT_TRUE(native);
    EXPECT_TRUE(same_object(tlb.get(), native.get()));
    EXPECT_EQ(native->GetName(), "Side left");

    auto properties = ole_get(tlb, &IEntity::GetProperties);
    ole_call(properties, &IPropertyList::SetValue, std::string("k"), std::string("v"));
    EXPECT_EQ(native->GetProperties()->GetValue("k"), "v");
    native->GetProperties()->SetValue("k", "");
    EXPECT_EQ(ole_get(properties, &IPropertyList::GetValue, std::string("k")), "");
    EXPECT_EQ(native->GetProperties()->GetValue("never set"), "");
    EXPECT_EQ(ole_get(ole_get(tlb, &IEntity::GetIdentity), &IEntityIdentity::GetUid),
              "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02}");
}

// Each row names an entity of small.json and the interface families it must answer. The three part
// interfaces always agree with each other, as do the two group interfaces, and every kind answers
// IEntity and INEntity.
TEST_F(EntityTest, EachKindAnswersItsInterfaces) {
    struct Row {
        const char* name;
        bool part, group, block, mesh, edged, grain;
    };
    const Row rows[] = {
        {"Side left", true, false, true, false, false, false},
        {"Carcass", false, true, false, false, false, false},
        {"Works", false, false, true, false, false, false},
        {"Worktop", false, false, true, false, true, true},
    };
    for (const Row& r : rows) {
        IInterface* e = static_cast<INEntity*>(&named(r.name));
        EXPECT_EQ(supports<IPartEntity>(e), r.part) << r.name;
        EXPECT_EQ(supports<INPart>(e), r.part) << r.name;
        EXPECT_EQ(supports<INPartExportFlag>(e), r.part) << r.name;
        EXPECT_EQ(supports<IGroupEntity>(e), r.group) << r.name;
        EXPECT_EQ(supports<INGroup>(e), r.group) << r.name;
        EXPECT_EQ(supports<INBlock>(e), r.block) << r.name;
        EXPECT_EQ(supports<INMesh>(e), r.mesh) << r.name;
        EXPECT_EQ(supports<IEdgedEntity>(e), r.edged) << r.name;
        EXPECT_EQ(supports<INGrainMode>(e), r.grain) << r.name;
        EXPECT_TRUE(supports<IEntity>(e) && supports<INEntity>(e)) << r.name;
    }
    // The entity with this uid is a mesh, and a mesh also answers IProgressiveMesh and INBlock.
    IInterface* mesh = static_cast<INEntity*>(project->find(std::string("{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C05}")));
    EXPECT_TRUE(supports<INMesh>(mesh) && supports<IProgressiveMesh>(mesh) && supports<INBlock>(mesh));
}

// Deleting the linked block makes the link read null rather than leaving a dangling entity; a link
// name never set also reads null.
TEST_F(EntityTest, LinksToDeletedEntitiesReadNil) {
    CEntity& side = named("Side left");
    ASSERT_TRUE(side.GetLinks()->GetLink("CNC.linkToCncChild.works"));
    named("Works").Delete();
    EXPECT_FALSE(side.GetLinks()->GetLink("CNC.linkToCncChild.works"));
    EXPECT_FALSE(project->find(std::string("{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C05}"))) << "members die with the block";
    EXPECT_FALSE(side.GetLinks()->GetLink("no such link"));
}

// small.json starts with two selected entities, and deleting the unselected Works leaves both.
// Deleting Carcass empties the selection and takes its member Side right with it. The remove log
// holds only the two deleted entities themselves, not the members that went with them.
TEST_F(EntityTest, DeletingTakesTheEntityOutOfTheSelection) {
    ASSERT_EQ(project->selection().entities().size(), 2u);
    named("Works").Delete();
    EXPECT_EQ(project->selection().entities().size(), 2u) << "it held nothing selected";
    named("Carcass").Delete();
    EXPECT_TRUE(project->selection().entities().empty());
    EXPECT_FALSE(project->find_by_name("Side right"));
    EXPECT_EQ(log->lines(CallKind::remove),
              (std::vector<std::string>{"{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C04} block Works",
                                        "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C01} group Carcass"}));
}

// Adding Side left twice still leaves two entries kept in order of first addition, while the log
// records every Add call, the duplicate included.
TEST_F(EntityTest, TheSelectionIsASetAndEachChangeIsLoggedAsItself) {
    CSelection& selection = project->selection();
    ole_call(&selection, &ISelection::Clear);
    for (const char* name : {"Side left", "Worktop", "Side left"})
        ole_call(&selection, &ISelection::Add, static_cast<IEntity*>(&named(name)));
    ASSERT_EQ(selection.entities().size(), 2u);
    EXPECT_EQ(selection.entities()[1].get(), &named("Worktop"));
    EXPECT_TRUE(selection.contains(&named("Side left")));
    EXPECT_FALSE(selection.contains(&named("Side right")));
    EXPECT_EQ(log->lines(CallKind::selection),
              (std::vector<std::string>{"clear", "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02} add",
                                        "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C06} add",
                                        "{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02} add"}));
}

// SetParent throws EProjectError when the new parent is the entity itself or one of its members.
// SetParent(nullptr) makes the entity top-level again, appended at the end of the top list.
TEST_F(EntityTest, RefusesToFileAnEntityUnderItsOwnMembers) {
    CEntity& group = named("Carcass");
    EXPECT_THROW(group.SetParent(static_cast<INEntity*>(&named("Side left"))), EProjectError);
    EXPECT_THROW(group.SetParent(static_cast<INEntity*>(&group)), EProjectError);
    named("Worktop").SetParent(static_cast<INEntity*>(&group));
    EXPECT_EQ(named("Worktop").parent(), &group);
    named("Worktop").SetParent(nullptr);
    EXPECT_EQ(project->entities().back()->name(), "Worktop");
    // Filed away from the middle of a list, the others keep their order.
    named("Works").SetParent(static_cast<INEntity*>(&group));
    std::vector<std::string> top;
    for (const auto& e : project->entities()) top.push_back(e->name());
    // The remaining top-level entities keep their order, and Works is appended as the group's last
    // member.
    EXPECT_EQ(top, (std::vector<std::string>{"Carcass", "Worktop"}));
    EXPECT_EQ(group.children().back()->name(), "Works");
}

// Side right's box spans 0.582 to 0.6 along x, a 0.018 extent, which is its thickness standing
// along x.
TEST_F(EntityTest, WorldBoxesFollowThePlacement) {
    // The right side stands turned: its length up (y), its width along z, its thickness along x.
    Bounds b = named("Side right").world_bounds();
    EXPECT_NEAR(b.min.x, 0.582, 1e-12);
    EXPECT_NEAR(b.max.x, 0.6, 1e-12);
    EXPECT_NEAR(b.max.y, 0.72, 1e-12);
    EXPECT_NEAR(b.max.z, 0.56, 1e-12);
    EXPECT_NEAR(named("Side right").origin().x, 0.582, 1e-12);
    // A group measures its members (the left side lies flat at the origin, 0.72 long).
    Bounds g = named("Carcass").world_bounds();
    EXPECT_NEAR(g.min.x, 0, 1e-12);
    EXPECT_NEAR(g.max.x, 0.72, 1e-12);
    // The IBoundingBox interface reports the same group box as world_bounds.
    ComPtr<IBoundingBox> box = ole_get(static_cast<IEntity*>(&named("Carcass")), &IEntity::GetBoundingBox);
    EXPECT_NEAR(ole_get(box, &IBoundingBox::GetSizeZ), 0.56, 1e-12);
}

// Any interface write sets modified. SetModified(false) clears it and is itself logged, but the
// following writes set it again. Setting a link adds no line to the property log.
TEST_F(EntityTest, InterfaceWritesAreLoggedAndMarkTheProjectModified) {
    CEntity& side = named("Side left");
    side.GetProperties()->SetValue("CNC.numbering", "3");
    EXPECT_TRUE(project->modified());
    ole_call(project, &IProject::SetModified, false);
    auto block = project->CreateBlock();
    block->GetProperties()->SetValue(".entity.muted", "1");
    side.GetLinks()->SetLink("works", block.get());
    EXPECT_EQ(log->lines(CallKind::property),
              (std::vector<std::string>{"{6F1A0C2E-1111-4A5B-8C7D-0E1F2A3B4C02} CNC.numbering=3",
                                        host_entity_of(block.get())->uid_text() + " .entity.muted=1"}));
    EXPECT_EQ(log->lines(CallKind::create),
              std::vector<std::string>{host_entity_of(block.get())->uid_text() + " block"});
    EXPECT_EQ(log->lines(CallKind::modified), std::vector<std::string>{"false"});
    EXPECT_TRUE(project->modified());
}

// The works of a panel drawn as the plug-in draws them: a unit cylinder turned, sized and
// placed, then multiplied with the part's matrix and the local scale, lands on the panel.
class WorksPlacementTest : public ::testing::Test {
public:
    // A null call log: nothing in this fixture reads what was called. P is a 0.6 x 0.4 x 0.018
    // part at (1, 0, 2).
    WorksPlacementTest() : project(make_object<CProject>(nullptr)) {
        load_project_text(*project, R"({"entities": [{"kind": "part", "name": "P", "size": [0.6, 0.4, 0.018],
                                                      "position": [1, 0, 2]}]})",
                          "p.json");
        part = project->find_by_name("P");
    }

    // The origin and five unit directions, with no -z point, so the points span z from 0 to 1,
    // matching the box passed to Defer in drill.
    static void add_unit_cross(IProgressiveMesh& data) {
        for (auto p :
             {half3(0, 0, 0), half3(1, 0, 0), half3(-1, 0, 0), half3(0, 1, 0), half3(0, -1, 0), half3(0, 0, 1)})
            data.AddVertex(make_mesh_vertex(p, half3(), half2()));
    }

    // Adds the unit cross when the host calls it; counts the calls and tells when it is let go.
    class CrossBuilder : public CInterfacedObject, public virtual IMeshBuilder {
    public:
        // Keeps references to the test's counters, so those locals must outlive every builder made
        // with them.
        CrossBuilder(int& calls, bool& released) : _calls(calls), _released(released) {}
        // Set on destruction, so the test sees when the host dropped its last reference.
        ~CrossBuilder() override { _released = true; }
        void Build(IProgressiveMesh* mesh) override {
            ++_calls;
            add_unit_cross(*mesh);
        }

    protected:
        bool get_interface(const GUID& iid, void** obj) override {
            return answer<IMeshBuilder>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
        }

    private:
        int& _calls;
        bool& _released;
    };

    // The drilling's records added at once, or handed as a builder with their box.
    ComPtr<INMesh> drill(const float3& angles, double d, double h, const float3& position, const float3& scale,
                         IMeshBuilder* builder = nullptr) {
        auto mesh = project->CreateMesh();
        auto data = mesh->GetProgressiveMesh();
        // With a builder, the mesh gets only the box the cross would span, which lets it be placed
        // and boxed before any record exists.
        if (builder)
            query<IMeshDeferral>(data)->Defer({float3(-1, -1, 0), float3(1, 1, 1)}, builder);
        else
            add_unit_cross(*data);
        // The order matters: rotate, size the unit shape to d x d x h millimetres, position in
        // metres, then compose with the part's matrix and finally put the local scale in front.
        mesh->Rotate(angles);
        mesh->SetSize(float3(d, d, h) / 1000);
        mesh->SetPosition(position / 1000);
        float4x4 m = mesh->GetMatrix();
        mesh->SetMatrix(m * part->GetMatrix());
        float4x4 local = float4x4::identity();
        local.scale(scale);
        mesh->SetMatrix(local * mesh->GetMatrix());
        return mesh;
    }

    ComPtr<CProject> project;
    CEntity* part = nullptr;
};

// The panel sits at (1, 0, 2). The hole at 100 mm along x lands centred at x 1.1, spans 8 mm in x
// and y, and reaches 10 mm up from z 2.
TEST_F(WorksPlacementTest, AFaceDrillingLandsOnItsPoint) {
    // Side5 at (100, 50) mm, diameter 8, depth 10, on a 600 x 400 x 18 panel.
    auto mesh = drill({0, 0, 0}, 8, 10, {2 * 100 - 600 - 4, 2 * 50 - 400 - 4, 0 - 9}, {2, 2, 1});
    float3 min, max;
    mesh->GetBoundingBox(min, max);
    EXPECT_NEAR(min.x, 1.096, 1e-9);
    EXPECT_NEAR(max.x, 1.104, 1e-9);
    EXPECT_NEAR(min.y, 0.046, 1e-9);
    EXPECT_NEAR(max.y, 0.054, 1e-9);
    EXPECT_NEAR(min.z, 2.0, 1e-9);
    EXPECT_NEAR(max.z, 2.010, 1e-9);
    EXPECT_NEAR(mesh->GetOrigin().x, 1.1, 1e-9);
}

TEST_F(WorksPlacementTest, AnEdgeDrillingEntersFromItsEdge) {
    // Side1 at y = 200, z = 9 (mid thickness), diameter 8, depth 10.
    const double half_pi = 1.5707963705062866;
    auto mesh = drill({0, half_pi, 0}, 8, 10, {-600, 2 * 200 - 400 - 4, 9 - 4 - 9}, {1, 2, 2});
    float3 min, max;
    mesh->GetBoundingBox(min, max);
    EXPECT_NEAR(min.x, 1.0, 1e-6);
    EXPECT_NEAR(max.x, 1.010, 1e-6);
    EXPECT_NEAR((min.y + max.y) / 2, 0.2, 1e-6);
    EXPECT_NEAR(max.y - min.y, 0.008, 1e-6);
    EXPECT_NEAR((min.z + max.z) / 2, 2.009, 1e-6);
    // The drilling's axis (the mesh's local z) points into the panel along +x.
    float4x4 m = mesh->GetMatrix();
    // The third column is the mesh's local z axis in the world; only its x component may be
    // nonzero, and it must be positive.
    EXPECT_GT(m(0, 2), 0);
    EXPECT_NEAR(m(1, 2), 0, 1e-6);
    EXPECT_NEAR(m(2, 2), 0, 1e-6);
}

// Compares element by element with exact equality, because a deferred placement must reproduce the
// immediate one exactly; a mismatch names its row and column.
void expect_same(const float4x4& got, const float4x4& want) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(got(i, j), want(i, j)) << i << "," << j;
}

// Runs unrotated and turned. A mesh handed as a builder must match the immediate one's box and
// matrix without Build being called. Reading the vertex count builds it once, yields six vertices
// and releases the builder, and the matrix is unchanged by the build.
TEST_F(WorksPlacementTest, AMeshHandedAsABuilderIsPlacedByItsBoxAndBuiltOnceWhenItsRecordsAreNeeded) {
    const double half_pi = 1.5707963705062866;
    for (const float3& angles : {float3(0, 0, 0), float3(0, half_pi, 0)}) {
        int calls = 0;
        bool released = false;
        const auto at_once = drill(angles, 8, 10, {-600, -4, -9}, {1, 2, 2});
        // Only the deferral holds the builder once this statement ends; released turning true
        // after the build shows the host let it go.
        const auto later = drill(angles, 8, 10, {-600, -4, -9}, {1, 2, 2}, make_object<CrossBuilder>(calls, released).get());
        float3 min, max, later_min, later_max;
        at_once->GetBoundingBox(min, max);
        later->GetBoundingBox(later_min, later_max);
        EXPECT_EQ(later_min, min);
        EXPECT_EQ(later_max, max);
        expect_same(later->GetMatrix(), at_once->GetMatrix());
        EXPECT_EQ(calls, 0) << "placing and boxing need no records";

        EXPECT_EQ(later->GetProgressiveMesh()->GetVertexCount(), 6);
        EXPECT_EQ(host_entity_of(later.get())->state().mesh.vertices.size(), 6u);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(released);
        expect_same(later->GetMatrix(), at_once->GetMatrix());
    }
}

// A mesh that keeps the placement its Rotate, SetSize and SetPosition made follows its records'
// box, whether the records come before the placement or after it; every way of reading the
// matrix sees the same.
TEST_F(WorksPlacementTest, APlacementKeptByAMeshFollowsRecordsAddedAfterIt) {
    const auto place = [](INMesh& mesh) {
        mesh.Rotate({0, 1.5707963705062866, 0});
        mesh.SetSize(float3(8, 8, 10) / 1000);
        mesh.SetPosition(float3(100, 50, 9) / 1000);
    };
    const auto first = project->CreateMesh();
    add_unit_cross(*first->GetProgressiveMesh());
    place(*first);
    const auto later = project->CreateMesh();
    place(*later);
    add_unit_cross(*later->GetProgressiveMesh());

    // Both the stored state matrix and GetMatrix of the mesh placed before its records must equal
    // the matrix of the mesh placed after them.
    const float4x4 want = first->GetMatrix();
    expect_same(host_entity_of(later.get())->state().matrix, want);
    expect_same(later->GetMatrix(), want);
    float3 min, max, want_min, want_max;
    first->GetBoundingBox(want_min, want_max);
    later->GetBoundingBox(min, max);
    EXPECT_EQ(min, want_min);
    EXPECT_EQ(max, want_max);
}

// The builder is plug-in code: it runs before the plug-ins' libraries go.
TEST(MeshBuilder, UnloadingThePluginsBuildsTheMeshesTheyHanded) {
    // Unloading the plug-ins builds a mesh still waiting on its builder, then releases the
    // builder, so the records are there afterwards.
    int calls = 0;
    bool released = false;
    Host h;
    const auto data = h.project().CreateMesh()->GetProgressiveMesh();
    query<IMeshDeferral>(data)->Defer({float3(-1, -1, 0), float3(1, 1, 1)},
                                      make_object<WorksPlacementTest::CrossBuilder>(calls, released).get());
    h.unload_plugins();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(released);
    EXPECT_EQ(data->GetVertexCount(), 6);
}

// Whether the mesh is deleted or the whole project cleared, the builder is released without Build
// ever running.
TEST_F(WorksPlacementTest, AMeshNobodyCanSeeAnyMoreLetsItsBuilderGoUnbuilt) {
    for (bool deleted : {true, false}) {
        int calls = 0;
        bool released = false;
        auto mesh = drill({0, 0, 0}, 8, 10, {0, 0, 0}, {1, 1, 1}, make_object<CrossBuilder>(calls, released).get());
        if (deleted)
            mesh->Delete();
        else
            project->clear();
        EXPECT_TRUE(released) << deleted;
        EXPECT_EQ(calls, 0) << deleted;
    }
}

}  // namespace
}  // namespace host
