/*
 * Exercises the model's base entity through the fixture's test group and work: defaults,
 * expression-driven activity, offset and series evaluation, the error flag, totals through nested
 * groups, child-list editing, change notification, subtree revisions, lifetime and copying. Most
 * tests build a tree under the fixture's program with group() and work(), then read values back
 * through IEntityCNC or the leaf and group interfaces. Values are evaluated against the shared
 * calculator's variables, so a test that assigns or removes a variable changes what later reads
 * return. Several tests reset the fixture listener's counter just before the step whose
 * notifications they measure.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "base/tapi/interface_cast.h"
#include "model_fixture.h"

namespace {

using model_test::CEntityListener;
using model_test::CTestGroup;
using model_test::CTestWork;
using model_test::ModelTest;
using ::testing::ElementsAre;

using EntityTest = ModelTest;

TEST_F(EntityTest, NewElementDefaults) {
    ComPtr<IEntityCNC> w = make_object<CTestWork>(cnc());
    EXPECT_TRUE(w->get_active());
    EXPECT_EQ(w->get_offset(), make_float3(0, 0, 0));
    // A new element has no quantity expression, and an empty quantity expression reads as
    // -2147483647, one above the int32 minimum, so it cannot be confused with a clamped value.
    EXPECT_EQ(w->get_serie().quantity, -2147483647);
    EXPECT_FALSE(w->get_has_error());  // an inactive series never raises the flag
    EXPECT_TRUE(w->get_exportToCnc());
    // 38 characters is a GUID in text form with its braces: 36 plus 2.
    EXPECT_EQ(w->get_id().size(), 38u);
    EXPECT_EQ(w->get_id(), guid_to_string(*try_parse_guid(w->get_id())));  // braces, upper case
    EXPECT_FALSE(w->get_parent());
    // The owner is the program whose CCNC created the element, even before the element is added
    // anywhere.
    EXPECT_TRUE(same_entity(w->get_owner(), program));
}

TEST_F(EntityTest, ActivityIsAboveTheTolerance) {
    struct Case {
        const char* expression;
        bool active;
        bool error;
    };
    // An empty expression counts as active. A value must lie above a tolerance, so 1e-13 is
    // inactive. "1+" fails to evaluate, which both deactivates and raises the flag. "LPX>500" is
    // true because the fixture sets LPX=600.
    const Case cases[] = {{"", true, false},   {"1", true, false},    {"0.5", true, false},
                          {"0", false, false}, {"-1", false, false},  {"0.0000000000001", false, false},
                          {"1+", false, true}, {"LPX>500", true, false}};
    for (const Case& c : cases) {
        ComPtr<IEntityCNC> w = make_object<CTestWork>(cnc());
        w->set_active_exp(c.expression);
        EXPECT_EQ(w->get_active(), c.active) << c.expression;
        EXPECT_EQ(w->get_has_error(), c.error) << c.expression;
    }
}

TEST_F(EntityTest, ErrorFlagIsRaisedByNaNAndClearedOnlyExplicitly) {
    auto w = work(program, "w", {"10", "1/", "0"});
    // Offset y "1/" cannot be evaluated and reads as NaN, which raises the flag.
    EXPECT_TRUE(std::isnan(w->get_offset().y));
    EXPECT_TRUE(w->get_has_error());
    w->set_has_error(false);
    // set_has_error(false) does not lower a raised flag; only clear_has_error does.
    EXPECT_TRUE(w->get_has_error());
    w->clear_has_error();
    EXPECT_FALSE(w->get_has_error());

    // check_errors stops at the offset; a repaired offset then fails on the depth.
    EXPECT_TRUE(w->check_errors());
    EXPECT_TRUE(w->get_has_error());
    w->set_offset_exp({"10", "0", "0"});
    // "LPZ+" cannot be evaluated, so the depth fails even though the offset is now valid.
    query<ILeafCNC>(w)->set_depth_expression("LPZ+");
    EXPECT_TRUE(w->check_errors());
    query<ILeafCNC>(w)->set_depth_expression("LPZ");
    // "LPZ" evaluates to 18, so every check passes and the flag is lowered.
    EXPECT_FALSE(w->check_errors());
    EXPECT_FALSE(w->get_has_error());
}

TEST_F(EntityTest, ActiveSeriesWithNaNValueRaisesTheFlag) {
    auto w = work(program, "w");
    TSerie s = serie("3");
    // An empty length evaluates to NaN. Because the series is active, the flag is raised even
    // though the quantity itself, 3, is valid.
    s.lengthExp = "";
    w->set_serie(s);
    EXPECT_EQ(w->get_serie().quantity, 3);
    EXPECT_TRUE(w->get_has_error());
}

TEST_F(EntityTest, SerieQuantityRoundsHalfToEvenAndStaysInRange) {
    auto w = work(program, "w");
    const std::pair<const char*, int32_t> cases[] = {
        {"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"1e12", 2147483647}, {"-1e12", -2147483647 - 1}, {"", -2147483647}};
    for (auto [expression, quantity] : cases) {
        TSerie s;
        s.quantityExp = expression;
        w->set_serie(s);
        EXPECT_EQ(w->get_serie().quantity, quantity) << expression;
    }
}

TEST_F(EntityTest, TotalsThroughNestedGroups) {
    auto outer = group(program, "outer", {"10", "0", "0"});
    auto middle = group(outer, "middle", {"LPX/2", "5", "0"});
    auto inner = group(middle, "inner", {"0", "0", "1"});
    auto w = work(inner, "w", {"1", "2", "3"});

    // x = 10 + 600/2 + 0 + 1 = 311, y = 0 + 5 + 0 + 2 = 7, and z = 0 + 0 + 1 + 3 = 4.
    EXPECT_EQ(w->get_total_offset(), make_float3(311, 7, 4));
    // Terms that are "0" are dropped and each kept term is parenthesised; inner's x "0" leaves
    // only three x terms.
    EXPECT_EQ(w->get_total_offset_exp(), point3d_exp("(10)+(LPX/2)+(1)", "(5)+(2)", "(1)+(3)"));
    // When no level contributes a term, each coordinate is an empty string.
    EXPECT_EQ(program->get_total_offset_exp(), point3d_exp("", "", ""));
    EXPECT_EQ(outer->get_total_offset_exp(), point3d_exp("(10)", "", ""));

    // Values are evaluated on demand: a new plate length moves the work.
    CalculCNC().SetVariables("LPX=100\r\n");
    // With LPX=100, x = 10 + 50 + 0 + 1 = 61, read without re-setting any offset.
    EXPECT_DOUBLE_EQ(w->get_total_offset().x, 61);

    EXPECT_TRUE(w->get_total_active());
    middle->set_active_exp("0");
    // Total activity requires every level from the element up to be active, so an inactive middle
    // turns off everything below it but not outer above it.
    EXPECT_FALSE(w->get_total_active());
    EXPECT_TRUE(outer->get_total_active());

    EXPECT_TRUE(w->get_total_exportToCnc());
    outer->set_exportToCnc(false);
    // Export is combined the same way: one unexported ancestor suppresses the whole path.
    EXPECT_FALSE(w->get_total_exportToCnc());

    EXPECT_FALSE(w->get_total_resultant());
    middle->set_resultant(true);
    // Resultant is the opposite: one resultant level makes the total resultant.
    EXPECT_TRUE(w->get_total_resultant());

    EXPECT_TRUE(same_entity(w->get_top_group(), outer));
    // The top group is the outermost group below the program, and a top-level group is its own top
    // group.
    EXPECT_TRUE(same_entity(outer->get_top_group(), outer));
    EXPECT_TRUE(w->is_within(middle));
    // is_within counts the element itself as within.
    EXPECT_TRUE(w->is_within(w));
    EXPECT_FALSE(middle->is_within(w));
    EXPECT_EQ(w->get_setup_index(), -1);
}

// Offsets are kept between reads; whatever changes a variable in between must still be seen.
TEST_F(EntityTest, OffsetsFollowVariablesChangedBetweenReads) {
    auto g = group(program, "g", {"SHIFT*10", "0", "0"});
    auto w = work(g, "w", {"SHIFT", "0", "0"});
    CalculCNC().VariableList().assign("SHIFT", "1");
    // SHIFT=1 gives g x = 10 and w x = 1, for a total of 11.
    EXPECT_DOUBLE_EQ(w->get_total_offset().x, 11);
    CalculCNC().CalcToFloat("SHIFT:=2");  // another element's formula assigning it
    EXPECT_DOUBLE_EQ(w->get_total_offset().x, 22);
    // A variable assigned by an interpreted program must be seen just as a direct assignment is.
    InterpreterCNC().SetProg("SHIFT:=3; END.");
    InterpreterCNC().Execute();
    EXPECT_DOUBLE_EQ(w->get_total_offset().x, 33);
    CalculCNC().VariableList().remove("SHIFT");
    // A removed variable makes the offset NaN rather than keeping the last value.
    EXPECT_TRUE(std::isnan(w->get_total_offset().x));
    CalculCNC().VariableList().assign("SHIFT", "4");
    w->set_offset_exp({"SHIFT+1", "0", "0"});
    // With SHIFT=4, g gives 40 and w's new "SHIFT+1" gives 5, for a total of 45.
    EXPECT_DOUBLE_EQ(w->get_total_offset().x, 45);

    // An offset that assigns runs on every read.
    CalculCNC().VariableList().assign("N", "0");
    auto counting = work(program, "counting", {"N:=N+1", "0", "0"});
    // The assignment runs on each read, so N goes to 1 and then to 2; the value is not cached.
    EXPECT_DOUBLE_EQ(counting->get_offset().x, 1);
    EXPECT_DOUBLE_EQ(counting->get_offset().x, 2);
}

// Series numbers are kept between looks as offsets are: a changed variable, a new series, a
// formula that assigns and a failing one are still seen on every look.
TEST_F(EntityTest, SeriesFollowVariablesChangedBetweenLooks) {
    auto w = work(program, "w");
    CalculCNC().VariableList().assign("PINS", "3");
    TSerie s = serie("PINS");
    w->set_serie(s);
    EXPECT_EQ(w->get_serie().quantity, 3);
    CalculCNC().CalcToFloat("PINS:=5");
    // A changed variable is seen without calling set_serie again.
    EXPECT_EQ(w->get_serie().quantity, 5);
    s.quantityExp = "PINS+1";
    w->set_serie(s);
    EXPECT_EQ(w->get_serie().quantity, 6);

    s.quantityExp = "N:=N+1";
    CalculCNC().VariableList().assign("N", "0");
    w->set_serie(s);
    // Like the offset, an assigning quantity runs once per look: 1, then 2.
    EXPECT_EQ(w->get_serie().quantity, 1);
    EXPECT_EQ(w->get_serie().quantity, 2);

    s.quantityExp = "MISSING";
    w->set_serie(s);
    // The flag is cleared after set_serie so that the raise seen below comes from the look itself.
    w->clear_has_error();
    // An undefined variable gives the empty-quantity value -2147483647 and raises the flag.
    EXPECT_EQ(w->get_serie().quantity, -2147483647);
    EXPECT_TRUE(w->get_has_error());
    CalculCNC().VariableList().assign("MISSING", "4");
    // Once the variable exists, the next look gives 4 without set_serie.
    EXPECT_EQ(w->get_serie().quantity, 4);
}

TEST_F(EntityTest, TotalHasErrorFollowsTheExportedPath) {
    auto g = group(program, "g");
    auto w = work(g, "w");
    auto child = work(w, "child");
    child->set_has_error(true);
    // The total error is raised by the element's own flag or by any ancestor's flag on the
    // exported path.
    EXPECT_TRUE(child->get_total_has_error());
    child->clear_has_error();
    w->set_has_error(true);
    EXPECT_TRUE(child->get_total_has_error());  // an exported ancestor in error
    w->set_exportToCnc(false);
    EXPECT_FALSE(child->get_total_has_error());  // the erroneous level is not exported
    child->set_exportToCnc(false);
    child->set_has_error(true);
    // When the child itself is not exported, even its own flag does not count.
    EXPECT_FALSE(child->get_total_has_error());
}

TEST_F(EntityTest, HasExportedChildrenSearchesGroupsOnly) {
    auto g = group(program, "g");
    auto inner = group(g, "inner");
    auto w = work(inner, "w");
    inner->set_exportToCnc(false);
    // Search goes below an unexported group, so w, still exported, is found.
    EXPECT_TRUE(g->has_exported_children());
    w->set_exportToCnc(false);
    EXPECT_FALSE(g->has_exported_children());
    auto holder = work(g, "holder");  // a work is not searched below
    holder->set_exportToCnc(false);
    // deep is exported but sits under a work, and works are not searched below, so it is not
    // found.
    work(holder, "deep");
    EXPECT_FALSE(g->has_exported_children());
}

TEST_F(EntityTest, ChildListOperations) {
    auto g = group(program, "g");
    auto a = work(g, "a");
    auto b = work(g, "b");
    auto c = work(g, "c");
    // Indices are zero-based positions in the parent's list.
    EXPECT_EQ(c->get_index(), 2);

    // set_index(0) moves the element to the front; -1 moves it to the end.
    b->set_index(0);
    EXPECT_THAT(names(g), ElementsAre("b", "a", "c"));
    b->set_index(-1);
    EXPECT_THAT(names(g), ElementsAre("a", "c", "b"));
    // An index past the end is clamped, so a becomes last at index 2.
    a->set_index(99);
    EXPECT_THAT(names(g), ElementsAre("c", "b", "a"));
    EXPECT_EQ(a->get_index(), 2);

    auto d = make_object<CTestWork>(cnc());
    d->set_name("d");
    // replace puts d at b's position, detaches b and makes g d's parent.
    EXPECT_TRUE(g->replace(b, d));
    EXPECT_THAT(names(g), ElementsAre("c", "d", "a"));
    EXPECT_FALSE(b->get_parent());
    EXPECT_TRUE(same_entity(d->get_parent(), g));
    // b is no longer a child, so a second replace finds nothing and returns false.
    EXPECT_FALSE(g->replace(b, d));

    // move_to returns the new index in the target; a lands at 1 in program, after g.
    EXPECT_EQ(a->move_to(program), 1);
    EXPECT_THAT(names(g), ElementsAre("c", "d"));
    EXPECT_TRUE(same_entity(a->get_parent(), program));
    // Moving to nullptr detaches the element and returns -1.
    EXPECT_EQ(a->move_to(nullptr), -1);
    EXPECT_FALSE(a->get_parent());
    EXPECT_EQ(a->get_index(), -1);

    int seen = 0;
    auto it = g->getEnumerator();
    while (it->moveNext()) seen += it->current() ? 1 : 0;
    EXPECT_EQ(seen, 2);

    auto not_entity = make_object<model_test::CProgramListener>();
    // Adding or removing an object that is not an entity throws EIntfCastError instead of
    // returning false.
    EXPECT_THROW(g->add(not_entity), EIntfCastError);
    EXPECT_THROW(g->remove(not_entity), EIntfCastError);
}

// A reader of a whole subtree keeps what it read while the top's subtree revision holds: every
// change below must move it, and a check that finds the flags as they were must not.
TEST_F(EntityTest, SubtreeRevisionMovesWithEveryChangeBelow) {
    auto top = group(program, "top");
    auto inner = group(top, "inner");
    auto a = work(inner, "a");
    auto b = work(inner, "b");
    auto flagged = work(top, "flagged");
    flagged->set_has_error(true);
    auto other = group(program, "other");
    // Each change below must move top's revision while leaving the revision of other, a sibling
    // tree, untouched.
    const auto revision = [](const ComPtr<IEntityCNC>& e) { return entity_object_of(e)->subtree_revision(); };
    const struct {
        const char* change;
        std::function<void()> apply;
    } changes[] = {
        {"a stored value", [&] { a->set_name("a2"); }},
        {"the order of a list", [&] { b->set_index(0); }},
        {"a member added", [&] { work(inner, "c"); }},
        {"a member removed", [&] { inner->remove(b); }},
        {"a member replaced", [&] { inner->replace(a, make_object<CTestWork>(cnc())); }},
        {"an error raised by a reading", [&] {
             auto w = work(top, "w");
             const uint64_t before = revision(top);
             query<ILeafCNC>(w)->set_depth_expression("1/");
             // Storing the bad depth expression is itself a change.
             ASSERT_NE(revision(top), before);
             const uint64_t set = revision(top);
             query<ILeafCNC>(w)->get_depth();
             // Reading the depth evaluates "1/" to NaN, raises the flag, and must move the
             // revision again.
             ASSERT_NE(revision(top), set);
         }},
        {"an error cleared", [&] { flagged->clear_has_error(); }},
        {"marked inherited", [&] { flagged->set_is_inherited(true); }},
    };
    for (const auto& c : changes) {
        const uint64_t before = revision(top), others = revision(other);
        c.apply();
        EXPECT_NE(revision(top), before) << c.change;
        EXPECT_EQ(revision(other), others) << c.change;
    }

    // Checks that end with the flags as they were leave the subtree as it was.
    auto broken = work(top, "broken", {"1/", "0", "0"});
    // The first check raises the flag for the unreadable offset x.
    broken->check_errors();
    const uint64_t checked = revision(top);
    // The flag is already raised, so this check changes nothing.
    EXPECT_TRUE(broken->check_errors());
    // top's own check returns false even though broken below it is in error.
    EXPECT_FALSE(top->check_errors());
    broken->set_has_error(true);
    // Setting a flag that is already raised must leave the revision unchanged.
    EXPECT_EQ(revision(top), checked);
    broken->set_offset_exp({"0", "0", "0"});
    const uint64_t repaired = revision(top);
    // The repaired offset makes the check lower the flag, which is a change.
    EXPECT_FALSE(broken->check_errors());
    EXPECT_NE(revision(top), repaired) << "the flag cleared";
}

TEST_F(EntityTest, RemovingANonChildChangesNothing) {
    auto g = group(program, "g");
    auto stranger = make_object<CTestWork>(cnc());
    listener->calls = 0;
    // remove returns false for an element that is not a child and sends no notification.
    EXPECT_FALSE(g->remove(stranger));
    EXPECT_EQ(listener->calls, 0);
}

TEST_F(EntityTest, SettersNotifyOnlyOnRealChange) {
    auto w = work(program, "Hole", {"lpx", "0", "0"});
    listener->calls = 0;
    w->set_name("Hole");
    w->set_offset_exp({"LPX", "0", "0"});  // differs only in letter case: kept
    // set_is_inherited moves the subtree revision in the revision test but never reaches the
    // program listener.
    w->set_is_inherited(true);           // never reports
    EXPECT_EQ(listener->calls, 0);
    // The stored text keeps its original letter case.
    EXPECT_EQ(w->get_offset_exp().x, "lpx");
    w->set_name("hole");  // names compare exactly
    EXPECT_EQ(listener->calls, 1);

    auto element_listener = make_object<CEntityListener>();
    // The element listener gets entity_changed with the element itself, and the program listener
    // is still called, bringing its count to 2.
    ConnectEventTarget(w.get(), element_listener.get(), "element listener");
    w->set_comment("c");
    DisconnectEventTarget(w.get(), element_listener.get());
    ASSERT_EQ(element_listener->changed.size(), 1u);
    EXPECT_TRUE(same_entity(element_listener->changed[0], w));
    EXPECT_EQ(listener->calls, 2);
}

// Ids short enough to be kept inside the element and longer ones read back as set, and a
// change from one kind to the other is a change.
TEST_F(EntityTest, IdsOfEveryLengthReadBackAsSet) {
    auto w = work(program, "Hole", {"0", "0", "0"});
    // Lengths straddle 38, the length of a GUID in text. The 39-character id returns after longer
    // ones, and "b" follows it, so each kind of id changes to the other.
    const std::string ids[] = {"", "a", std::string(38, 'g'), std::string(39, 'h'), std::string(40, 'i'),
                               std::string(300, 'j'), std::string(39, 'h'), "b"};
    for (const std::string& id : ids) {
        listener->calls = 0;
        w->set_id(id);
        EXPECT_EQ(w->get_id(), id);
        EXPECT_EQ(listener->calls, 1) << id.size();
        w->set_id(id);
        // Setting the same id again is not a change and does not notify.
        EXPECT_EQ(listener->calls, 1) << id.size();
    }
}

TEST_F(EntityTest, ChangesInsideAnUpdateReachTheListenerOnce) {
    auto g = group(program, "g");
    listener->calls = 0;
    {
        // Inside the scope, changes anywhere under the program, including the plate's dimensions,
        // are held back; leaving the scope delivers one notification.
        UpdateScope update(program.get());
        g->set_name("x");
        work(g, "w");
        program->get_plate()->set_dimensions(make_float3(600, 400, 18));
        EXPECT_EQ(listener->calls, 0);
    }
    EXPECT_EQ(listener->calls, 1);
}

TEST_F(EntityTest, DestroyingAGroupDetachesChildrenWithoutNotifying) {
    ComPtr<IEntityCNC> kept;
    {
        auto g = group(program, "g");
        kept = work(g, "w");
        // Removal's own notification happens before the counter is reset and is not counted.
        program->remove(g);
        listener->calls = 0;
    }
    // Destroying g, the last reference to it, detaches w without notifying.
    EXPECT_EQ(listener->calls, 0);
    EXPECT_FALSE(kept->get_parent());
    // Once detached, w's total offset is only its own zero offset.
    EXPECT_EQ(kept->get_total_offset(), make_float3(0, 0, 0));
}

TEST(EntityLifetime, ADeepTreeIsFreedWithoutDeepRecursion) {
    // Far deeper than any stack holds frames for a recursive destruction.
    constexpr int depth = 50000;
    auto program = new_program("P", "ID", "name");
    // The CCNC behind the program is what make_object needs to create elements.
    auto cnc = static_cast<CCNC*>(entity_object_of(program));
    ComPtr<IEntityCNC> kept = make_object<CTestWork>(cnc);
    {
        ComPtr<IEntityCNC> parent = program;
        for (int i = 0; i < depth; ++i) {
            ComPtr<IEntityCNC> g = make_object<CTestGroup>(cnc);
            parent->add(g);
            parent = g;
        }
        // kept holds its own reference, so it outlives the chain once the program is dropped.
        parent->add(kept);
    }
    // Dropping the program frees all 50000 nested groups; the test only completes if that happens
    // without one stack frame per level.
    program = nullptr;
    EXPECT_FALSE(kept->get_parent());
    EXPECT_FALSE(kept->get_owner());
}

TEST(EntityLifetime, ElementOutlivingItsProgramHasNoOwner) {
    ComPtr<IEntityCNC> survivor;
    auto listener = make_object<model_test::CProgramListener>();
    {
        auto program = new_program("P", "ID", "name");
        ConnectEventTarget(program.get(), listener.get(), "test listener");
        auto cnc = static_cast<CCNC*>(entity_object_of(program));
        ComPtr<IEntityCNC> g = make_object<CTestGroup>(cnc);
        program->add(g);
        survivor = make_object<CTestWork>(cnc);
        g->add(survivor);
        // The counter is reset and the listener disconnected before the program goes out of scope,
        // so any notification from teardown would have nowhere to arrive.
        listener->calls = 0;
        DisconnectEventTarget(program.get(), listener.get());
    }
    EXPECT_EQ(listener->calls, 0);
    EXPECT_FALSE(survivor->get_owner());
    EXPECT_FALSE(survivor->get_parent());
    survivor->set_name("still usable");
    // An element without owner or parent can still be edited and cloned.
    EXPECT_EQ(survivor->clone()->get_name(), "still usable");
}

TEST_F(EntityTest, CloneIsADeepCopyWithNewIdentities) {
    auto g = group(program, "g", {"5", "0", "0"});
    g->set_comment("comment");
    g->set_active_exp("1");
    auto w = work(g, "w");
    // A clone is detached, gets new ids for itself and each copied child, keeps the stored
    // expressions and texts, and keeps the group or leaf interface.
    ComPtr<IEntityCNC> copy = g->clone();
    EXPECT_FALSE(copy->get_parent());
    EXPECT_NE(copy->get_id(), g->get_id());
    EXPECT_EQ(copy->get_name(), "g");
    EXPECT_EQ(copy->get_comment(), "comment");
    EXPECT_EQ(copy->get_active_exp(), "1");
    EXPECT_EQ(copy->get_offset_exp(), g->get_offset_exp());
    ASSERT_EQ(copy->get_count(), 1);
    ComPtr<IEntityCNC> wcopy = copy->get_item(0);
    EXPECT_FALSE(same_entity(wcopy, w));
    EXPECT_NE(wcopy->get_id(), w->get_id());
    EXPECT_TRUE(same_entity(wcopy->get_parent(), copy));
    EXPECT_TRUE(supports<IGroupCNC>(copy));
    EXPECT_TRUE(supports<ILeafCNC>(wcopy));
}

TEST_F(EntityTest, SerieCopyNamesAndFlags) {
    auto w = work(program, "Hole");
    w->set_serie(serie("4"));
    w->set_active_exp("1");
    ComPtr<IEntityCNC> copy = w->create_serie_copy(2);
    // The index is zero-based but is shown one-based out of the quantity: ix 2 of 4 gives "#3/4".
    EXPECT_EQ(copy->get_name(), "Hole #3/4");
    EXPECT_EQ(copy->get_id(), "");
    // A copy other than the first gets an empty id, is resultant, has its series turned off and
    // has an empty activity expression.
    EXPECT_TRUE(copy->get_resultant());
    EXPECT_FALSE(copy->get_serie().active);
    EXPECT_EQ(copy->get_active_exp(), "");

    ComPtr<IEntityCNC> first = w->create_serie_copy(0);
    // Copy 0 keeps the plain name and an active series.
    EXPECT_EQ(first->get_name(), "Hole");
    EXPECT_TRUE(first->get_serie().active);
}

TEST_F(EntityTest, SameEntityComparesIdentity) {
    auto w = work(program, "w");
    // Different interface pointers to one object compare equal.
    EXPECT_TRUE(same_entity(w, query<ILeafCNC>(w)));
    EXPECT_TRUE(same_entity(w, query<IUpdateLockEvents>(w)));
    EXPECT_TRUE(same_entity(nullptr, nullptr));
    EXPECT_FALSE(same_entity(w.get(), nullptr));
    EXPECT_FALSE(same_entity(w, program));
    // Comparing with an object that is not an entity throws rather than returning false.
    EXPECT_THROW(same_entity(w.get(), listener.get()), EIntfCastError);
}

}  // namespace
