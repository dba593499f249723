/*
 * Tests the refresh passes on a program tree built by the ModelTest fixture. They cover copies
 * made from series, how copies are named, numbered and offset, and quantities that make no copies
 * or are flagged. They also cover a failed copy, removal of generated and inherited entities,
 * lookup by id, and detection of a glued end. The last test ties dimension ends to a copy, the
 * plate, a removed work and bare values, refreshes, and checks how rebind_dimensions restores or
 * drops each dimension.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "cnc/model/program_tree.h"
#include "cnc/model/refresh_pass.h"
#include "model_fixture.h"

namespace {

using model_test::CTestGroup;
using model_test::ModelTest;
using ::testing::ElementsAre;

using RefreshTest = ModelTest;

// Collects the ids of the direct children in list order, so a test can compare them with
// ElementsAre.
std::vector<std::string> ids(const ComPtr<IEntityCNC>& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list->get_count(); ++i) out.push_back(list->get_item(i)->get_id());
    return out;
}

TEST_F(RefreshTest, SeriesCopiesFollowExistingChildrenAndRefreshIsIdempotent) {
    auto w = work(program, "Hole", {"5", "0", "0"});
    w->set_id("W");
    work(w, "own child")->set_id("C");
    // A quantity of 3 with a step of 32 along x: the work itself counts as #1, so two copies are
    // added.
    w->set_serie(serie("3", "32"));

    listener->calls = 0;
    refresh_programs(program);
    // One whole refresh notifies the listener exactly once.
    EXPECT_EQ(listener->calls, 1);
    // Copies are placed after the work's own children and named "name #k/n".
    EXPECT_THAT(names(w), ElementsAre("own child", "Hole #2/3", "Hole #3/3"));
    EXPECT_THAT(ids(w), ElementsAre("C", "W_1", "W_2"));
    // The work sits at x 5, so copy #2 is at 5+32=37 and copy #3 at 5+2×32=69.
    EXPECT_DOUBLE_EQ(w->get_item(1)->get_total_offset().x, 37);
    EXPECT_DOUBLE_EQ(w->get_item(2)->get_total_offset().x, 69);
    // A copy carries the template's children, renumbered below it.
    EXPECT_THAT(ids(w->get_item(1)), ElementsAre("W_1_1"));

    // A second refresh gives the same names and ids, but from new objects. The old copy is
    // detached from the tree.
    auto first_copy = w->get_item(1);
    refresh_programs(program);
    EXPECT_THAT(names(w), ElementsAre("own child", "Hole #2/3", "Hole #3/3"));
    EXPECT_THAT(ids(w), ElementsAre("C", "W_1", "W_2"));
    EXPECT_FALSE(same_entity(first_copy, w->get_item(1)));  // made again, not kept
    EXPECT_FALSE(first_copy->get_parent());
}

TEST_F(RefreshTest, QuantitiesThatMakeNoCopies) {
    // None of these quantities yields a copy: one, zero, negative, a text that does not parse,
    // empty, and a fraction below one.
    const char* quantities[] = {"1", "0", "-3", "1/", "", "0.4"};
    for (const char* quantity : quantities) {
        auto w = work(program, "w");
        w->set_serie(serie(quantity));
        regenerate_series(program);
        EXPECT_EQ(w->get_count(), 0) << quantity;
        // Each work is removed again so the next quantity starts from a program without it.
        program->remove(w);
    }
    auto inactive = work(program, "inactive");
    TSerie s = serie("5");
    s.active = false;
    inactive->set_serie(s);
    regenerate_series(program);
    // An inactive series makes no copies even with a quantity of 5.
    EXPECT_EQ(inactive->get_count(), 0);
}

TEST_F(RefreshTest, SeriesBeyondTheBoundIsFlaggedAndMakesNoCopies) {
    // Each of these lies beyond the bound. The work is flagged with an error instead of getting
    // copies, and both get_has_error and check_errors report it.
    const char* quantities[] = {"10002", "1e9", "1e300"};
    for (const char* quantity : quantities) {
        auto w = work(program, "w");
        w->set_serie(serie(quantity));
        refresh_programs(program);
        EXPECT_EQ(w->get_count(), 0) << quantity;
        EXPECT_TRUE(w->get_has_error()) << quantity;
        EXPECT_TRUE(w->check_errors()) << quantity;
        program->remove(w);
    }
}

TEST_F(RefreshTest, ChildSeriesAreCopiedBeforeTheirParent) {
    auto g = group(program, "g", {"100", "0", "0"});
    g->set_serie(serie("2", "10"));
    auto w = work(g, "w", {"1", "0", "0"});
    w->set_serie(serie("2", "10"));
    // The group's series and the work's series are both expanded, and the group's copy contains
    // the work together with the work's own copy.
    refresh_programs(program);

    EXPECT_THAT(names(g), ElementsAre("w", "g #2/2"));
    EXPECT_THAT(names(w), ElementsAre("w #2/2"));
    auto g_copy = g->get_item(1);
    ASSERT_THAT(names(g_copy), ElementsAre("w"));
    auto w_in_copy = g_copy->get_item(0);
    ASSERT_THAT(names(w_in_copy), ElementsAre("w #2/2"));

    // The work's copy is at 100+1+10=111. The work inside the group copy is also at 100+10+1=111,
    // and its own copy at 121.
    EXPECT_DOUBLE_EQ(w->get_item(0)->get_total_offset().x, 111);
    EXPECT_DOUBLE_EQ(w_in_copy->get_total_offset().x, 111);
    EXPECT_DOUBLE_EQ(w_in_copy->get_item(0)->get_total_offset().x, 121);
    EXPECT_TRUE(w_in_copy->get_total_resultant());
    // The original work keeps its id. The copy and everything inside it get ids built from the
    // group's id: _1, _1_1, _1_1_1.
    EXPECT_THAT(ids(g), ElementsAre(w->get_id(), g->get_id() + "_1"));
    EXPECT_EQ(w_in_copy->get_id(), g->get_id() + "_1_1");
    EXPECT_EQ(w_in_copy->get_item(0)->get_id(), g->get_id() + "_1_1_1");
}

TEST_F(RefreshTest, TopLevelResultantStaysButItsChildrenGo) {
    auto top = group(program, "top");
    top->set_resultant(true);
    work(top, "below");
    // A top-level resultant group is kept, but every child below it is removed.
    remove_generated_entities(program);
    EXPECT_EQ(program->get_count(), 1);
    EXPECT_EQ(top->get_count(), 0);
}

TEST_F(RefreshTest, FailedCopyLeavesTheProgramOutOfItsUpdate) {
    auto g = group(program, "g");
    g->set_serie(serie("3"));
    CTestGroup::fail_copies = true;
    // The static flag makes the copy fail, so the refresh throws.
    EXPECT_THROW(refresh_programs(program), Exception);
    // The static flag is reset before the next checks so it does not reach later code.
    CTestGroup::fail_copies = false;
    listener->calls = 0;
    program->set_comment("after the failure");
    // A change after the failure still notifies once, so the failed refresh left no update open.
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(RefreshTest, RemoveInheritedLastTakesOnlyTheLaterOne) {
    group(program, "first")->set_is_inherited(true);
    work(program, "plain");
    group(program, "second")->set_is_inherited(true);
    // Of the two inherited groups, only the later one is removed. The earlier one and the plain
    // work remain.
    remove_inherited_last(program);
    EXPECT_THAT(names(program), ElementsAre("first", "plain"));
}

TEST_F(RefreshTest, RenumberCountsGeneratedElementsPerList) {
    auto g = group(program, "g");
    g->set_id("G");
    work(g, "normal 1")->set_id("N1");
    work(g, "copy a")->set_resultant(true);
    work(g, "normal 2")->set_id("N2");
    work(g, "copy b")->set_resultant(true);
    // Generated (resultant) elements get the list owner's id plus a running number that counts
    // only generated elements. Other ids are kept.
    renumber_generated(program);
    EXPECT_THAT(ids(g), ElementsAre("N1", "G_1", "N2", "G_2"));
}

TEST_F(RefreshTest, FindEntityById) {
    auto g = group(program, "g");
    g->set_id("plate");
    auto w = work(g, "w");
    w->set_id("W");
    auto copy = work(program, "copy");
    copy->set_id("");
    // A group also carries the id "plate", yet the lookup returns the program's plate.
    EXPECT_TRUE(same_entity(find_entity_by_id(program, "plate"), program->get_plate()));
    EXPECT_TRUE(same_entity(find_entity_by_id(program, "W"), w));
    EXPECT_FALSE(find_entity_by_id(program, "w"));  // exact, with regard to case
    // An empty id finds the work whose id was set to empty.
    EXPECT_TRUE(same_entity(find_entity_by_id(program, ""), copy));
}

TEST_F(RefreshTest, GluedEndWorkCountsOnlyActiveExportedWorks) {
    auto g = group(program, "g");
    auto w = work(g, "w");
    EXPECT_FALSE(has_glued_end_work(program));
    // A glued end only counts while the work is active and its group is exported.
    query<ILeafCNC>(w)->set_glueEndY(true);
    EXPECT_TRUE(has_glued_end_work(program));
    w->set_active_exp("0");
    EXPECT_FALSE(has_glued_end_work(program));
    // Setting the empty active expression makes the work active again, so the export flag is
    // tested on its own.
    w->set_active_exp("");
    g->set_exportToCnc(false);
    EXPECT_FALSE(has_glued_end_work(program));
}

// Dimension ends for rebind_dimensions: the list and ties keep what they are told.
class CTestTie : public CInterfacedObject, public virtual IDimensionTieCNC {
public:
    ComPtr<IInterface> get_entity() override { return _entity; }
    TDimensionContact get_contact() override { return _contact; }
    TDimensionContact get_working_contact() override { return _contact; }
    float3 get_value() override { return _value; }
    std::string get_entity_id() override { return _id; }
    void set_contact(TDimensionContact c) override { _contact = c; }
    void set_working_contact(TDimensionContact) override {}
    // Setting a bare value drops any stored entity id.
    void set_value(const float3& p) override {
        _value = p;
        _id.clear();
    }
    void set_entity_id(const std::string& id) override { _id = id; }
    // The id is taken from the entity. A plate always gets the id "plate" instead.
    void tie_to_entity(const ComPtr<IInterface>& element, TDimensionContact contact) override {
        _entity = element;
        _contact = contact;
        if (auto e = query<IEntityCNC>(element)) _id = e->get_id();
        if (supports<IPlateCNC>(element)) _id = "plate";
    }
    // Tying to a value drops the entity, contact and id.
    void tie_to_value(const float3& p) override {
        _entity = nullptr;
        _contact = dc_none;
        _value = p;
        _id.clear();
    }

protected:
    // The object answers its own dimension-tie interface and leaves every other interface to the
    // base object.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IDimensionTieCNC>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<IInterface> _entity;
    TDimensionContact _contact = dc_none;
    float3 _value;
    std::string _id;
};

// A dimension whose two ends are tie objects created with the dimension. Offset, visibility and
// orientation are fixed and cannot be changed.
class CTestDimension : public CInterfacedObject, public virtual IDimensionCNC {
public:
    ComPtr<IDimensionTieCNC> get_start() override { return _start; }
    ComPtr<IDimensionTieCNC> get_koniec() override { return _end; }
    float3 get_offset() override { return {}; }
    bool get_visible() override { return true; }
    bool get_horizontal() override { return true; }
    void set_offset(const float3&) override {}
    void set_visible(bool) override {}
    void set_horizontal(bool) override {}

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IDimensionCNC>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }

private:
    ComPtr<IDimensionTieCNC> _start = make_object<CTestTie>();
    ComPtr<IDimensionTieCNC> _end = make_object<CTestTie>();
};

// A list of dimensions. new_dimension appends the new dimension and returns it, and the list never
// reports a change.
class CTestDimensions : public CInterfaceList<IDimensionCNC>, public virtual IDimensionsCNC {
public:
    bool get_is_changed() override { return false; }
    ComPtr<IDimensionCNC> new_dimension() override {
        ComPtr<IDimensionCNC> d = make_object<CTestDimension>();
        add(d);
        return d;
    }
    bool remove(const ComPtr<IDimensionCNC>& d) override { return CInterfaceList<IDimensionCNC>::remove(d); }
    void clear() override { CInterfaceList<IDimensionCNC>::clear(); }
    void set_is_changed(bool) override {}

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IDimensionsCNC>(this, iid, obj) || CInterfaceList<IDimensionCNC>::get_interface(iid, obj);
    }
};

TEST_F(RefreshTest, DimensionTiesAreBoundAgainAfterARefresh) {
    auto w = work(program, "w");
    w->set_serie(serie("2"));
    auto gone = work(program, "gone");
    // The first refresh makes the copy that one dimension end is tied to.
    refresh_programs(program);

    ComPtr<IDimensionsCNC> dimensions = make_object<CTestDimensions>();
    auto to_copy = dimensions->new_dimension();
    to_copy->get_start()->tie_to_entity(w->get_item(0), dc_drill);
    to_copy->get_koniec()->tie_to_entity(program->get_plate(), dc_down);
    auto to_gone = dimensions->new_dimension();
    to_gone->get_start()->tie_to_value(make_float3(1, 2, 3));
    to_gone->get_koniec()->tie_to_entity(gone, dc_drill);
    auto to_values = dimensions->new_dimension();
    to_values->get_start()->tie_to_value(make_float3(0, 0, 0));
    to_values->get_koniec()->tie_to_value(make_float3(9, 9, 9));

    program->remove(gone);
    // This refresh makes the copy again, so the start tie still holds the old object until
    // rebind_dimensions runs.
    refresh_programs(program);
    rebind_dimensions(dimensions, program);

    // The dimension tied to the removed work is dropped. The other two remain in their order.
    ASSERT_EQ(dimensions->get_count(), 2);
    EXPECT_TRUE(dimensions->get_item(0) == to_copy);
    EXPECT_TRUE(dimensions->get_item(1) == to_values);
    // After rebinding, the start end points at the copy made by the latest refresh and keeps its
    // contact.
    EXPECT_TRUE(same_entity(to_copy->get_start()->get_entity().get(), w->get_item(0).get()));
    EXPECT_EQ(to_copy->get_start()->get_contact(), dc_drill);
    EXPECT_EQ(to_copy->get_koniec()->get_entity_id(), "plate");
    EXPECT_EQ(to_values->get_koniec()->get_value(), make_float3(9, 9, 9));
}

}  // namespace
