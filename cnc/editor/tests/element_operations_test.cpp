/*
 * Exercises the editor's element operations on the OperationsTest fixture, whose dialog double
 * logs each dialog kind it shows, lets a test edit the element through its user callback and
 * accepts or cancels through confirm. Each case first calls fresh_history, so undo_steps counts
 * only the snapshots the operation under test records. Program XML text taken before and after an
 * operation shows whether a cancelled add or edit left the program as it was. The tests cover the
 * dialog each element opens, adds at the root, into the focused group or as a path continuation,
 * cancelled adds and edits, delete, clone, export toggling and dimension deletion.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cnc/editor/dimension_tool_state.h"
#include "cnc/editor/element_dialog_seam.h"
#include "operations_fixture.h"

namespace {

using Kind = EntityDialogKind;

class ElementOperations : public OperationsTest {
protected:
    // Every case starts with nothing focused and an empty history.
    void fresh_history() {
        editor->set_focused(nullptr);
        editor->undo_buffer()->clear();
        start_history();
        // Clearing the shown list makes the expected dialog list hold only the operation's own
        // dialog.
        dialogs->shown.clear();
    }
    // Builds a dimension whose start is tied to the element and whose end is fixed at the origin;
    // tied_element reads the start back to check the tie survives a restore.
    ComPtr<IDimensionCNC> dimension_at(const ComPtr<IInterface>& element) {
        ComPtr<IDimensionCNC> dimension = program()->get_dimensions()->new_dimension();
        dimension->get_start()->tie_to_entity(element, dc_koniec);
        dimension->get_koniec()->tie_to_value(float3(0, 0, 0));
        return dimension;
    }
    ComPtr<IEntityCNC> tied_element(const ComPtr<IDimensionCNC>& dimension) {
        return query<IEntityCNC>(dimension->get_start()->get_entity());
    }
};

// Holds the dimension being edited in a public field that tests set and read directly; it reaches
// the editor through the global dimension_stan.
class DimensionState : public CInterfacedObject, public virtual IDimensionToolState {
public:
    ComPtr<IDimensionCNC> dim_current() override { return current; }
    void set_dim_current(const ComPtr<IDimensionCNC>& dimension) override { current = dimension; }
    ComPtr<IDimensionCNC> current;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IDimensionToolState>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// The dialog depends on the element's kind and its container: a line is setup_line in a path,
// outline_segment in an outline and cut in a plain group, while the program itself and null open
// none.
TEST_F(ElementOperations, EachElementOpensTheDialogOfItsKindAndPlace) {
    ComPtr<ISetupGroupCNC> p = path(program());
    ComPtr<IOutlineGroupCNC> outline = program()->new_outline_group();
    program()->add(outline);
    ComPtr<IGroupCNC> g = group(program());
    const std::vector<std::pair<ComPtr<IEntityCNC>, Kind>> cases = {
        {line(p, {"0", "0"}, {"10", "0"}), Kind::setup_line},
        {place(program()->new_bezier(), p, "b"), Kind::setup_bezier},
        {place(program()->new_arc(), p, "a"), Kind::setup_arc},
        {p, Kind::setup_group},
        {outline, Kind::outline_group},
        {place(program()->new_arc(), outline, "oa"), Kind::outline_segment},
        {line(outline, {"0", "0"}, {"10", "0"}), Kind::outline_segment},
        {g, Kind::group},
        {drill(g, {"1", "1", "0"}), Kind::drill},
        {place(program()->new_arc(), g, "a"), Kind::arc},
        {place(program()->new_bezier(), g, "b"), Kind::bezier},
        {line(g, {"0", "0"}, {"10", "0"}), Kind::cut},
        {place(program()->new_helper(), g, "h"), Kind::helper},
        {program(), Kind::none},
        {nullptr, Kind::none},
    };
    for (const auto& [element, dialog] : cases) {
        SCOPED_TRACE(element ? element->get_name() : "nothing");
        EXPECT_EQ(entity_dialog_for(element), dialog);
    }
}

TEST_F(ElementOperations, AddsCreateTheirDefaultsAtTheRootInOneStep) {
    // The picked point is rounded into the expressions: 12.4 becomes "12" and 37.6 becomes "38".
    const float3 picked(12.4, 37.6, 0);
    struct Case {
        const char* name;
        std::function<ComPtr<IEntityCNC>()> add;
        Kind dialog;
        std::function<void(const ComPtr<IEntityCNC>&)> check;
    };
    // Builds a check that the drill has the expected side and point expression.
    auto drill_at = [](TSide side, TPoint3DExp point) {
        return [=](const ComPtr<IEntityCNC>& e) {
            EXPECT_EQ(query<IDrillCNC>(e)->get_side(), side);
            EXPECT_EQ(query<IDrillCNC>(e)->get_point_expression(), point);
        };
    };
    auto cut_from = [](TPoint2DExp start, TPoint2DExp end) {
        return [=](const ComPtr<IEntityCNC>& e) {
            EXPECT_EQ(query<ILineCNC>(e)->get_pointStartExp(), start);
            EXPECT_EQ(query<ILineCNC>(e)->get_pointEndExp(), end);
        };
    };
    // Each view sets the drill's side and the axis it sits on: front puts Z at "LPZ", back at "0",
    // the side views put the fixed axis at "0", "LPX" or "LPY" with Z at "LPZ/2"; perspective
    // ignores the pick and uses the default 20,20.
    const std::vector<Case> cases = {
        {"group", [&] { return editor->add_group(); }, Kind::none,
         [](const ComPtr<IEntityCNC>& e) {
             EXPECT_TRUE(supports<IGroupCNC>(e));
             EXPECT_EQ(e->get_name(), "Group");
             EXPECT_EQ(e->get_offset_exp(), point3d_exp("0", "0", "0"));
         }},
        {"drill", [&] { return editor->add_drill(); }, Kind::drill, drill_at(Side0, {"20", "20", "LPZ"})},
        {"drill front", [&] { return editor->add_drill(vFront, picked); }, Kind::drill,
         drill_at(Side0, {"12", "38", "LPZ"})},
        {"drill left", [&] { return editor->add_drill(vLeft, picked); }, Kind::drill,
         drill_at(Side1, {"0", "38", "LPZ/2"})},
        {"drill down", [&] { return editor->add_drill(vDown, picked); }, Kind::drill,
         drill_at(Side2, {"12", "0", "LPZ/2"})},
        {"drill right", [&] { return editor->add_drill(vRigth, picked); }, Kind::drill,
         drill_at(Side3, {"LPX", "38", "LPZ/2"})},
        {"drill up", [&] { return editor->add_drill(vUp, picked); }, Kind::drill,
         drill_at(Side4, {"12", "LPY", "LPZ/2"})},
        {"drill back", [&] { return editor->add_drill(vBack, picked); }, Kind::drill,
         drill_at(Side5, {"12", "38", "0"})},
        {"drill perspective", [&] { return editor->add_drill(vPerspective, picked); }, Kind::drill,
         drill_at(Side0, {"20", "20", "LPZ"})},
        {"cut", [&] { return editor->add_cut(); }, Kind::cut, cut_from({"20", "20"}, {"120", "120"})},
        {"cut front", [&] { return editor->add_cut(vFront, picked); }, Kind::cut,
         cut_from({"12", "38"}, {"120", "120"})},
        {"cut up", [&] { return editor->add_cut(vUp, picked); }, Kind::cut, cut_from({"12", "38"}, {"120", "120"})},
        {"cut perspective", [&] { return editor->add_cut(vPerspective, picked); }, Kind::cut,
         cut_from({"20", "20"}, {"120", "120"})},
        {"arc", [&] { return editor->add_arc(); }, Kind::arc,
         [](const ComPtr<IEntityCNC>& e) { EXPECT_EQ(query<IArcCNC>(e)->get_angleExp(), "90"); }},
        {"bezier", [&] { return editor->add_bezier(); }, Kind::bezier,
         [](const ComPtr<IEntityCNC>& e) { EXPECT_EQ(query<IBezierCNC>(e)->get_P3Exp(), point2d_exp("200", "150")); }},
        {"helper", [&] { return editor->add_helper(); }, Kind::helper,
         [](const ComPtr<IEntityCNC>& e) { EXPECT_TRUE(supports<IHelperCNC>(e)); }},
        {"path", [&] { return editor->add_setup_group(); }, Kind::setup_group,
         [](const ComPtr<IEntityCNC>& e) { EXPECT_EQ(e->get_offset_exp(), point3d_exp("0", "0", "0")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh_history();
        const ComPtr<IEntityCNC> added = c.add();
        ASSERT_TRUE(added);
        c.check(added);
        // A group opens no dialog, so its expected list is empty; every other add opens exactly
        // its own dialog once.
        EXPECT_EQ(dialogs->shown, c.dialog == Kind::none ? std::vector<Kind>{} : std::vector<Kind>{c.dialog});
        EXPECT_TRUE(same_entity(editor->focused(), added));
        // With nothing focused the new element is appended last at the root.
        EXPECT_TRUE(same_entity(program()->get_item(program()->get_count() - 1), added));
        EXPECT_EQ(undo_steps(), 1);
    }
}

TEST_F(ElementOperations, APlainAddGoesIntoTheFocusedGroupAndOpensIt) {
    ComPtr<IGroupCNC> g = group(program());
    drill(g, {"1", "1", "0"});
    g->set_expanded(false);
    editor->set_focused(g);
    // Collapsed again after focusing, so the add itself must be what opens the group.
    g->set_expanded(false);

    const ComPtr<IDrillCNC> added = editor->add_drill();
    ASSERT_TRUE(added);
    EXPECT_TRUE(same_entity(added->get_parent(), g));
    // Index 1 shows the drill went after the group's existing drill.
    EXPECT_EQ(added->get_index(), 1);
    EXPECT_TRUE(g->get_expanded());
}

TEST_F(ElementOperations, PathContinuationTakesThePathsValuesAndStartsAtItsEnd) {
    enum class Added { line, arc, bezier };
    const char* predecessors[] = {"", "line", "arc", "bezier"};
    for (const char* predecessor : predecessors)
        for (Added kind : {Added::line, Added::arc, Added::bezier}) {
            SCOPED_TRACE(std::string("after '") + predecessor + "', kind " + std::to_string(int(kind)));
            const ComPtr<ISetupGroupCNC> p = path(program());
            p->set_side(Side5);
            p->set_through(true);
            p->set_glueEndX(true);
            p->set_cornerIN(aRT);
            p->set_typeOfCut(cSquare);
            p->set_thicknesExp("12");
            p->set_insertMode(imLength);
            p->set_feedSpeedExp("F1");
            p->set_insertSpeedExp("F2");
            // A helper point in the path is no segment: the new member starts after the segment before it.
            ComPtr<ISegmentCNC> before;
            if (std::string(predecessor) == "line") before = line(p, {"0", "0"}, {"120", "40"});
            if (std::string(predecessor) == "arc") before = place(program()->new_arc(), p, "a");
            if (std::string(predecessor) == "bezier") before = place(program()->new_bezier(), p, "b");
            // The helper sits after the predecessor, so the new member has to skip it to find the
            // segment it continues.
            place(program()->new_helper(), p, "h");
            fresh_history();
            // Focus the predecessor when there is one, else the path itself.
            editor->set_focused(before ? ComPtr<IEntityCNC>(before) : ComPtr<IEntityCNC>(p));

            ComPtr<ISegmentCNC> added;
            Kind dialog{};
            const ComPtr<IEntityCNC> focused = editor->focused();
            if (kind == Added::line) {
                added = editor->add_cut(focused);
                dialog = Kind::setup_line;
            } else if (kind == Added::arc) {
                added = editor->add_arc(focused);
                dialog = Kind::setup_arc;
            } else {
                added = editor->add_bezier(focused);
                dialog = Kind::setup_bezier;
            }
            ASSERT_TRUE(added);
            EXPECT_EQ(dialogs->shown, std::vector<Kind>{dialog});
            EXPECT_TRUE(same_entity(added->get_parent(), p));
            // The new member is appended last, after the helper.
            EXPECT_EQ(added->get_index(), p->get_count() - 1);
            EXPECT_EQ(added->get_name(), kind == Added::line ? "Line" : kind == Added::arc ? "Arc" : "Bezier");
            // The path's cutting values set above are copied onto the new member, while the end
            // depth stays empty.
            EXPECT_EQ(added->get_side(), Side5);
            EXPECT_TRUE(added->get_through());
            EXPECT_TRUE(added->get_glueEndX());
            EXPECT_EQ(added->get_cornerIN(), aRT);
            EXPECT_EQ(added->get_typeOfCut(), cSquare);
            EXPECT_EQ(added->get_thicknesExp(), "12");
            EXPECT_EQ(added->get_insertMode(), imLength);
            EXPECT_EQ(added->get_feedSpeedExp(), "F1");
            EXPECT_EQ(added->get_insertSpeedExp(), "F2");
            EXPECT_EQ(added->get_depthEndExp(), "");

            // A continuation starts at the predecessor's end and offsets from it: a line ending at
            // ("120","40") gives a new line ending at ("120+50","40"); depth stays empty.
            if (before) {
                const TPoint2DExp e = before->get_pointEndExp();
                EXPECT_EQ(added->get_pointStartExp(), e);
                EXPECT_EQ(added->get_depth_expression(), "");
                if (kind == Added::line) {
                    EXPECT_EQ(added->get_pointEndExp(), point2d_exp(e.x + "+50", e.y));
                }
                if (kind == Added::arc) {
                    EXPECT_EQ(query<IArcCNC>(added)->get_pointCenterExp(), point2d_exp(e.x + "+50", e.y + "+50"));
                }
                if (kind == Added::bezier) {
                    EXPECT_EQ(added->get_pointEndExp(), point2d_exp(e.x + "+100", e.y));
                    EXPECT_EQ(query<IBezierCNC>(added)->get_P2Exp(), point2d_exp(e.x, e.y + "+150"));
                    EXPECT_EQ(query<IBezierCNC>(added)->get_P3Exp(), point2d_exp(e.x + "+100", e.y + "+150"));
                }
            } else {
                EXPECT_EQ(added->get_depth_expression(), "LPZ");
                if (kind == Added::line) {
                    EXPECT_EQ(added->get_pointStartExp(), point2d_exp("0", "0"));
                    EXPECT_EQ(added->get_pointEndExp(), point2d_exp("50", "0"));
                }
                if (kind == Added::arc) {
                    EXPECT_EQ(added->get_pointStartExp(), point2d_exp("0", "50"));
                    EXPECT_EQ(query<IArcCNC>(added)->get_pointCenterExp(), point2d_exp("50", "50"));
                }
                if (kind == Added::bezier) {
                    EXPECT_EQ(added->get_pointEndExp(), point2d_exp("100", "0"));
                    EXPECT_EQ(query<IBezierCNC>(added)->get_P2Exp(), point2d_exp("0", "150"));
                    EXPECT_EQ(query<IBezierCNC>(added)->get_P3Exp(), point2d_exp("100", "150"));
                }
            }
            if (kind == Added::arc) {
                EXPECT_EQ(query<IArcCNC>(added)->get_angleExp(), "90");
            }
            EXPECT_EQ(undo_steps(), 1);
        }
}

TEST_F(ElementOperations, ContinuingSomethingThatIsNoPathAddsNothing) {
    const ComPtr<IGroupCNC> g = group(program());
    fresh_history();
    // A plain group or null is no path, so add_cut and add_arc return null and record no step.
    EXPECT_FALSE(editor->add_cut(g));
    EXPECT_FALSE(editor->add_arc(nullptr));
    EXPECT_EQ(g->get_count(), 0);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(ElementOperations, CancelledAddsLeaveTheProgramAsItWas) {
    const ComPtr<IGroupCNC> g = group(program());
    const ComPtr<ISetupGroupCNC> p = path(program());
    const ComPtr<ILineCNC> first = line(p, {"0", "0"}, {"100", "0"});
    const ComPtr<IDimensionCNC> dimension = dimension_at(first);
    editor->refresh();
    dialogs->confirm = false;
    // The user drags the new member's start, which moves the end of the member before it.
    dialogs->user = [](const ComPtr<IEntityCNC>& e) {
        if (const auto segment = query<ISegmentCNC>(e)) segment->set_pointStartExp({"90", "10"});
    };

    // The group uses the plain add; the path uses the continuation add from the focused path.
    for (const ComPtr<IEntityCNC>& focus : {ComPtr<IEntityCNC>(g), ComPtr<IEntityCNC>(p)}) {
        SCOPED_TRACE(focus->get_name());
        fresh_history();
        editor->set_focused(focus);
        const std::string before = program_xml();
        const ComPtr<IEntityCNC> added =
            supports<ISetupGroupCNC>(focus) ? ComPtr<IEntityCNC>(editor->add_cut(focus)) : editor->add_cut();
        EXPECT_FALSE(added);
        EXPECT_EQ(program_xml(), before);
        // The focus is checked by id and by its parent being the program, since the test asks only
        // that the element put back is attached in place.
        EXPECT_EQ(editor->focused()->get_id(), focus->get_id());
        EXPECT_TRUE(same_entity(editor->focused()->get_parent(), program()));
        EXPECT_EQ(undo_steps(), 0);
    }
    // The dimension on the restored member is still there after the next refresh.
    editor->refresh();
    // After a refresh the dimension still exists and is tied to the restored member, which keeps
    // the first line's id.
    ASSERT_EQ(program()->get_dimensions()->get_count(), 1);
    const ComPtr<IEntityCNC> restored = editor->focused()->get_item(0);
    EXPECT_EQ(restored->get_id(), first->get_id());
    EXPECT_TRUE(same_entity(tied_element(dimension), restored));
}

TEST_F(ElementOperations, CancelledEditPutsBackTheElementWithItsIdsAndCopies) {
    const ComPtr<IGroupCNC> g = group(program());
    const ComPtr<IDrillCNC> d = drill(g, {"100", "50", "LPZ"});
    d->set_serie(serie_of("3"));
    const ComPtr<IDimensionCNC> dimension = dimension_at(d);
    const ComPtr<ISetupGroupCNC> p = path(program());
    line(p, {"0", "0"}, {"100", "0"}, "l1");
    const ComPtr<ILineCNC> middle = line(p, {"100", "0"}, {"100", "50"}, "l2");
    line(p, {"100", "50"}, {"0", "50"}, "l3");
    editor->refresh();
    // Quantity 3 gives two generated copies, which the cancelled edit must put back too.
    ASSERT_EQ(d->get_count(), 2);
    // Read from a file of the version that knew no paths: what is put back is read as written now.
    program()->set_xml_file_version(5);
    dialogs->confirm = false;
    dialogs->user = [](const ComPtr<IEntityCNC>& e) {
        e->set_name("changed");
        if (const auto drilling = query<IDrillCNC>(e)) drilling->set_diameter_expression("35");
        // Moving a member's ends moves its neighbours' ends too.
        if (const auto segment = query<ISegmentCNC>(e)) {
            segment->set_pointStartExp({"110", "5"});
            segment->set_pointEndExp({"90", "45"});
        }
    };

    // The drill and the middle path member are each edited and cancelled; the program text, id,
    // original name and attachment must all come back.
    for (const ComPtr<IEntityCNC>& element : {ComPtr<IEntityCNC>(d), ComPtr<IEntityCNC>(middle)}) {
        SCOPED_TRACE(element->get_name());
        fresh_history();
        editor->set_focused(element);
        const std::string before = program_xml();
        EXPECT_FALSE(editor->edit_focused());
        EXPECT_EQ(program_xml(), before);
        EXPECT_EQ(editor->focused()->get_id(), element->get_id());
        // Comparing with the original name shows the dialog's rename was undone.
        EXPECT_EQ(editor->focused()->get_name(), element == ComPtr<IEntityCNC>(d) ? "d" : "l2");
        EXPECT_TRUE(editor->focused()->get_parent());
        EXPECT_EQ(undo_steps(), 0);
    }
    ASSERT_EQ(program()->get_dimensions()->get_count(), 1);
    // The dimension stays tied to an attached element with the drill's id.
    EXPECT_EQ(tied_element(dimension)->get_id(), d->get_id());
    EXPECT_TRUE(tied_element(dimension)->get_parent());
}

TEST_F(ElementOperations, ConfirmedEditIsOneStepAndTheElementChecksItsValues) {
    const ComPtr<IDrillCNC> d = drill(program(), {"100", "50", "LPZ"});
    fresh_history();
    editor->set_focused(d);
    // "8+" is an invalid expression; the edit is still accepted and recorded, and the drill flags
    // the error itself.
    dialogs->user = [](const ComPtr<IEntityCNC>& e) { query<IDrillCNC>(e)->set_diameter_expression("8+"); };
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_EQ(dialogs->shown, std::vector<Kind>{Kind::drill});
    EXPECT_TRUE(d->get_has_error());
    EXPECT_EQ(undo_steps(), 1);
}

TEST_F(ElementOperations, NothingIsEditedOrAddedWithoutADialog) {
    fresh_history();
    // With nothing focused, or with the program focused, no dialog opens and edit_focused returns
    // false.
    EXPECT_FALSE(editor->edit_focused());
    editor->set_focused(program());
    EXPECT_FALSE(editor->edit_focused());
    EXPECT_TRUE(dialogs->shown.empty());

    // Without dialogs, add_drill returns null and the program is not touched.
    editor->set_entity_dialogs(nullptr);
    editor->set_focused(nullptr);
    EXPECT_FALSE(editor->add_drill());
    EXPECT_EQ(program()->get_count(), 0);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(ElementOperations, DeletingAPathMemberKeepsThePathConnected) {
    struct Case {
        int deleted;
        TPoint2DExp next_start;
    };
    // Deleting the first member leaves the next starting at ("0","0"); deleting the middle one
    // makes the last start where the deleted one started, ("100","0").
    for (const Case& c : {Case{0, {"0", "0"}}, Case{1, {"100", "0"}}}) {
        SCOPED_TRACE(c.deleted);
        const ComPtr<ISetupGroupCNC> p = path(program());
        line(p, {"0", "0"}, {"100", "0"});
        line(p, {"100", "0"}, {"100", "50"});
        line(p, {"100", "50"}, {"0", "50"});
        fresh_history();
        editor->set_focused(p->get_item(c.deleted));
        editor->delete_focused();
        ASSERT_EQ(p->get_count(), 2);
        EXPECT_EQ(query<ISegmentCNC>(p->get_item(c.deleted))->get_pointStartExp(), c.next_start);
        EXPECT_FALSE(editor->focused());
        EXPECT_EQ(undo_steps(), 1);
    }
    const ComPtr<IDrillCNC> d = drill(program(), {"1", "1", "0"});
    const int count = program()->get_count();
    fresh_history();
    // With nothing focused the delete records no step; only the later delete counts.
    editor->delete_focused();  // nothing focused
    editor->set_focused(d);
    editor->delete_focused();
    EXPECT_EQ(program()->get_count(), count - 1);
    EXPECT_FALSE(d->get_parent());
    EXPECT_EQ(undo_steps(), 1);
}

TEST_F(ElementOperations, CloneCopiesToTheRootAsTheUsersOwn) {
    const ComPtr<IGroupCNC> inherited = group(program(), "g");
    drill(inherited, {"1", "1", "0"}, "d1");
    drill(inherited, {"2", "2", "0"}, "d2");
    inherited->set_is_inherited(true);
    inherited->get_item(0)->set_is_inherited(true);
    const ComPtr<IOutlineGroupCNC> outline = place(program()->new_outline_group(), program(), "O");
    line(outline, {"0", "0"}, {"600", "0"});
    const ComPtr<ILineCNC> cut = line(group(program()), {"0", "0"}, {"10", "0"}, "c");
    cut->set_outline(true);

    fresh_history();
    editor->set_focused(inherited);
    // The clone goes last at the root with a new id, is no longer inherited, and every name in it
    // gets " - Cloned".
    editor->clone_focused();
    ComPtr<IEntityCNC> copy = editor->focused();
    EXPECT_TRUE(same_entity(copy->get_parent(), program()));
    EXPECT_EQ(copy->get_index(), program()->get_count() - 1);
    EXPECT_NE(copy->get_id(), inherited->get_id());
    EXPECT_FALSE(copy->get_is_inherited());
    EXPECT_EQ(copy->get_name(), "g - Cloned");
    EXPECT_EQ(copy->get_item(0)->get_name(), "d1 - Cloned");
    EXPECT_EQ(copy->get_item(1)->get_name(), "d2 - Cloned");
    EXPECT_FALSE(copy->get_item(0)->get_is_inherited());
    EXPECT_EQ(undo_steps(), 1);

    fresh_history();
    editor->set_focused(outline);
    editor->clone_focused();
    copy = editor->focused();
    // A cloned outline group becomes a path with its outline flag off.
    EXPECT_TRUE(supports<ISetupGroupCNC>(copy));
    EXPECT_EQ(copy->get_name(), "O - Cloned");
    EXPECT_FALSE(query<ICutParametersCNC>(copy)->get_outline());

    editor->set_focused(cut);
    // A cut with the outline flag keeps its name when cloned; only the copy loses the flag, the
    // original keeps it.
    editor->clone_focused();
    copy = editor->focused();
    EXPECT_EQ(copy->get_name(), "c");
    EXPECT_FALSE(query<ICutParametersCNC>(copy)->get_outline());
    EXPECT_TRUE(cut->get_outline());
}

TEST_F(ElementOperations, CloningAGeneratedCopyClonesNothing) {
    const ComPtr<IDrillCNC> d = drill(program(), {"1", "1", "0"});
    d->set_serie(serie_of("2"));
    d->set_expanded(true);  // as focusing its copy leaves it
    editor->refresh();
    // Quantity 2 gives one generated copy, which is focused and cloned.
    ASSERT_EQ(d->get_count(), 1);
    fresh_history();
    editor->set_focused(d->get_item(0));
    const std::string before = program_xml();
    editor->clone_focused();
    // Cloning a generated copy changes nothing and records no step.
    EXPECT_EQ(program_xml(), before);
    EXPECT_EQ(undo_steps(), 0);
}

TEST_F(ElementOperations, ToggleExportPassesThroughPlainGroupsOnly) {
    const ComPtr<IGroupCNC> outer = group(program(), "outer");
    const ComPtr<IGroupCNC> inner = group(outer, "inner");
    const ComPtr<IDrillCNC> d1 = drill(inner, {"1", "1", "0"});
    const ComPtr<IDrillCNC> d2 = drill(outer, {"1", "1", "0"});
    const ComPtr<ISetupGroupCNC> p = path(outer);
    const ComPtr<ILineCNC> member = line(p, {"0", "0"}, {"1", "0"});

    fresh_history();
    // With nothing focused no export flag changes, yet a step is recorded.
    editor->toggle_export();  // nothing focused: a step all the same
    EXPECT_TRUE(outer->get_exportToCnc());
    editor->set_focused(outer);
    // The toggle passes down through plain groups and reaches the path itself but not the path's
    // members.
    editor->toggle_export();
    for (const ComPtr<IEntityCNC>& e : std::vector<ComPtr<IEntityCNC>>{outer, inner, d1, d2, p})
        EXPECT_FALSE(e->get_exportToCnc()) << e->get_name();
    EXPECT_TRUE(member->get_exportToCnc());
    EXPECT_EQ(undo_steps(), 2);
}

TEST_F(ElementOperations, DeleteDimensionRemovesTheOneBeingEdited) {
    const ComPtr<DimensionState> state = make_object<DimensionState>();
    dimension_stan = state;
    const ComPtr<IDimensionCNC> dimension = dimension_at(program()->get_plate());
    fresh_history();
    // With no dimension being edited nothing is removed.
    editor->delete_dimension();  // none being edited
    EXPECT_EQ(program()->get_dimensions()->get_count(), 1);

    // A dimension from another editor's program is not removed: the current one stays set and the
    // list is not marked changed.
    const ComPtr<IDimensionCNC> foreign = new_editor()->cnc()->get_dimensions()->new_dimension();
    state->current = foreign;
    // Clearing the flag first lets the test tell that the foreign call changed nothing.
    program()->get_dimensions()->set_is_changed(false);
    editor->delete_dimension();
    EXPECT_TRUE(state->current);
    EXPECT_FALSE(program()->get_dimensions()->get_is_changed());

    // The deletion's own snapshot records it: the list no longer counts as changed.
    state->current = dimension;
    editor->delete_dimension();
    EXPECT_EQ(program()->get_dimensions()->get_count(), 0);
    EXPECT_FALSE(state->current);
    EXPECT_FALSE(program()->get_dimensions()->get_is_changed());
    // Only the real deletion recorded a step; the two calls that removed nothing recorded none.
    EXPECT_EQ(undo_steps(), 1);
    // Reset so the global tool state does not reach later tests.
    dimension_stan = nullptr;
}

}  // namespace
