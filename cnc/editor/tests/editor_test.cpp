/*
 * Exercises the editor through a fixture that connects a recording listener to its events and
 * installs a tool lookup that answers every index with a size-8 drill. The fixture's destructor
 * resets the global state the editor or tests touch: the tool lookup, config, calculator and
 * plate_size. The listener logs each event as a short string in order, so tests clear the log and
 * then compare whole event sequences. The tests check the starting program, how set_cnc treats
 * history, how focus expands ancestors and sets the tool dimension variable, and how
 * change_program and the undo buffer group, limit and restore edits.
 */
#include "cnc/editor/editor.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/event_registry.h"
#include "base/update_lock.h"
#include "cnc/config/config.h"
#include "cnc/expression/calcul_cnc.h"
#include "cnc/model/program.h"
#include "cnc/model/program_globals.h"
#include "cnc/model/work_tool.h"
#include "cnc/storage/cnc_xml_io.h"

namespace {

// Records every editor event as text, in order; the optional callback lets a test run code inside
// a program notification, as the nested-undo test does.
class CEditorListener : public CInterfacedObject, public virtual IEditorCNC_events {
public:
    void program_changed(const ComPtr<IEditorCNC>&) override {
        events.push_back("program");
        // The callback runs after the event is logged, so code it triggers sees this event already
        // in the list.
        if (on_program_changed) on_program_changed();
    }
    void focus_changed(const ComPtr<IEditorCNC>&) override { events.push_back("focus"); }
    void expanded_changed(const ComPtr<IEditorCNC>&, const ComPtr<IEntityCNC>& entity) override {
        events.push_back("expanded " + entity->get_name());
    }
    void reserved_event() override {}

    std::vector<std::string> events;
    std::function<void()> on_program_changed;

protected:
    // Answers IEditorCNC_events before deferring to the base, so the connection made in the
    // fixture can reach this object as an event sink.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IEditorCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Installed as the tool table lookup for every test; the "8" it reports is the value the tool
// dimension test reads back as 8.
TTool tool_of_size_8(int32_t index) {
    TTool tool;
    tool.tool_indx = index;
    tool.tool_type = ttDrill;
    tool.tool_dimension = "8";
    return tool;
}

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        set_tool_table_lookup(tool_of_size_8);
        // Connecting in the constructor means events from any step of a test, including setup
        // edits, reach the listener.
        ConnectEventTarget(static_cast<IEditorCNC*>(editor.get()), listener.get(), "editor -> test");
    }
    ~EditorTest() override {
        // Disconnecting comes before the editor is released, so the listener is not left attached
        // to an editor being torn down.
        DisconnectEventTarget(static_cast<IEditorCNC*>(editor.get()), listener.get());
        editor = nullptr;
        set_tool_table_lookup(nullptr);
        release_config();
        release_calcul_cnc();
        // plate_size is global and an undo writes it from the plate, so it is reset to keep one
        // test's plate out of the next.
        plate_size = float3();
    }

    ComPtr<IProgramCNC> program() { return editor->cnc(); }
    ComPtr<IEntityCNC> add_group(const ComPtr<IEntityCNC>& parent, const std::string& name) {
        ComPtr<IEntityCNC> group = program()->new_group();
        group->set_name(name);
        parent->add(group);
        return group;
    }
    ComPtr<IEntityCNC> add_drill(const ComPtr<IEntityCNC>& parent, const std::string& name) {
        ComPtr<IEntityCNC> drill = program()->new_drill();
        drill->set_name(name);
        parent->add(drill);
        return drill;
    }
    // Evaluates _TOOL_DIMENSION_ through CalculCNC(); after focusing a drill with tool dimension
    // "8" it yields 8.
    double tool_dimension_variable() { return CalculCNC().CalcToFloat("_TOOL_DIMENSION_"); }

    ComPtr<CEditor> editor = make_object<CEditor>();
    ComPtr<CEditorListener> listener = make_object<CEditorListener>();
};

TEST_F(EditorTest, StartsWithAnEmptyProgramAndNoHistory) {
    EXPECT_EQ(program()->get_name(), "Drills and cuts");
    EXPECT_EQ(program()->get_TRVK_name(), "EMPTY");
    EXPECT_EQ(program()->get_count(), 0);
    EXPECT_FALSE(editor->focused());
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
    EXPECT_FALSE(editor->undo_buffer()->can_redo());
    // new_editor() builds its own program, so two editors never share one.
    EXPECT_FALSE(same_entity(program(), new_editor()->cnc()));
}

TEST_F(EditorTest, SetCncKeepsHistoryForTheSameProgramAndResetsItForAnother) {
    editor->undo_buffer()->snapshot(true);
    add_drill(program(), "d");
    editor->undo_buffer()->snapshot(true);
    // Passing the program the editor already holds keeps both snapshots, so undo stays possible.
    editor->set_cnc(program());
    EXPECT_TRUE(editor->undo_buffer()->can_undo());

    editor->set_focused(program()->get_item(0));
    listener->events.clear();
    ComPtr<IProgramCNC> other = new_program("EMPTY", "ProgramNr0002", "Other");
    // A different program clears the focus, firing only "focus" and no "program", and empties the
    // history.
    editor->set_cnc(other);
    EXPECT_EQ(listener->events, std::vector<std::string>{"focus"});
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
    EXPECT_FALSE(editor->focused());
    EXPECT_TRUE(same_entity(editor->cnc(), other));
}

TEST_F(EditorTest, FocusExpandsCollapsedAncestorsNearestFirst) {
    ComPtr<IEntityCNC> outer = add_group(program(), "outer");
    ComPtr<IEntityCNC> inner = add_group(outer, "inner");
    ComPtr<IEntityCNC> drill = add_drill(inner, "drill");
    outer->set_expanded(false);
    inner->set_expanded(false);
    listener->events.clear();

    // Focusing inside collapsed groups expands each ancestor from the nearest to the root, the
    // program included, before "focus" is sent.
    editor->set_focused(drill);
    // Expanding marks the program changed too; only the editor's own events matter here.
    std::erase(listener->events, "program");
    EXPECT_EQ(listener->events,
              (std::vector<std::string>{"expanded inner", "expanded outer", "expanded Drills and cuts", "focus"}));
    EXPECT_TRUE(editor->is_under_focused(drill));
    // is_under_focused is true for the focused element and, per the last check, for its
    // descendants, but false for its ancestors.
    EXPECT_FALSE(editor->is_under_focused(inner));

    listener->events.clear();
    // Re-focusing the same element and expanding a group that is already open send nothing.
    editor->set_focused(drill);
    editor->set_expanded(outer, true);
    EXPECT_TRUE(listener->events.empty());

    editor->set_focused(outer);
    EXPECT_TRUE(editor->is_under_focused(drill));
}

TEST_F(EditorTest, FocusedSetsOrRemovesTheToolDimensionVariable) {
    ComPtr<IEntityCNC> group = add_group(program(), "g");
    ComPtr<IEntityCNC> drill = add_drill(group, "d");
    query<ILeafCNC>(drill)->set_tool(tool_of_size_8(1));
    editor->set_focused(drill);
    // The test relies on the variable being current once the focus has been read back here.
    editor->focused();
    EXPECT_DOUBLE_EQ(tool_dimension_variable(), 8);

    editor->set_focused(group);
    editor->focused();
    // A group has no tool, so the variable is removed outright rather than left at an old value;
    // find gives -1 when it is absent.
    EXPECT_EQ(CalculCNC().VariableList().find("_TOOL_DIMENSION_"), -1);
}

TEST_F(EditorTest, RefreshDropsAFocusedSeriesCopySilently) {
    ComPtr<IEntityCNC> drill = add_drill(add_group(program(), "g"), "d");
    TSerie serie;
    serie.active = true;
    serie.quantityExp = "3";
    serie.lengthExp = "0";
    serie.distanceExp = "32";
    serie.angleExp = "0";
    drill->set_serie(serie);
    editor->refresh();
    // Quantity 3 yields the drill plus two generated copies as children, so the drill has two
    // items.
    ASSERT_EQ(drill->get_count(), 2);
    ComPtr<IEntityCNC> copy = drill->get_item(1);
    ASSERT_TRUE(copy->get_total_resultant());
    editor->set_focused(copy);
    listener->events.clear();

    // Refresh rebuilds the generated copies, so the focused copy no longer exists; the focus drops
    // without a "focus" event.
    editor->refresh();
    EXPECT_FALSE(editor->focused());
    EXPECT_EQ(std::count(listener->events.begin(), listener->events.end(), "focus"), 0);
}

TEST_F(EditorTest, ChangeProgramNotifiesOnceAndRecordsOneStep) {
    editor->undo_buffer()->snapshot(true);
    listener->events.clear();
    // Both adds happen inside one update: one "program" event and one undo step.
    editor->change_program([&] {
        add_drill(program(), "a");
        add_drill(program(), "b");
        return true;
    });
    EXPECT_EQ(listener->events, std::vector<std::string>{"program"});
    EXPECT_TRUE(editor->undo_buffer()->can_undo());

    // A cancelled change records nothing.
    editor->change_program([] { return false; });
    // The cancelled change added no step, so one undo goes back past both drills and no further
    // step remains.
    ASSERT_TRUE(editor->undo_buffer()->undo());
    EXPECT_EQ(program()->get_count(), 0);
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
}

TEST_F(EditorTest, ChangeProgramClosesTheUpdateWhenTheChangeFails) {
    // The exception leaves change_program unchanged; the test then proves the update lock was
    // released, since a direct edit is heard at once.
    EXPECT_THROW(editor->change_program([&]() -> bool {
        add_drill(program(), "a");
        throw Exception("dialog failed");
    }),
                 Exception);
    listener->events.clear();
    program()->set_comment("heard at once: no update was left open");
    EXPECT_EQ(listener->events, std::vector<std::string>{"program"});
}

TEST_F(EditorTest, UndoRestoresIntoTheSameProgramKeepingThePlateHostValues) {
    ComPtr<IProgramCNC> held = program();
    ComPtr<IPlateCNC> plate = held->get_plate();
    plate->set_dimensions(float3(720, 560, 18));
    plate->set_dimReverse(true);
    plate->set_show_part_works(true);
    plate->set_show_part_axis(true);
    editor->undo_buffer()->snapshot(true);
    editor->change_program([&] {
        add_drill(program(), "a");
        return true;
    });
    editor->set_focused(program()->get_item(0));
    listener->events.clear();

    // Undo restores into the held program object rather than a new one, clears the focus and sends
    // one "program" event; the plate settings made before the snapshot come back, and plate_size
    // is set from the plate's dimensions.
    ASSERT_TRUE(editor->undo_buffer()->undo());
    EXPECT_TRUE(same_entity(editor->cnc(), held));
    EXPECT_EQ(held->get_count(), 0);
    EXPECT_FALSE(editor->focused());
    EXPECT_EQ(listener->events, std::vector<std::string>{"program"});
    ComPtr<IPlateCNC> restored = held->get_plate();
    EXPECT_EQ(restored->get_dimensions(), float3(720, 560, 18));
    EXPECT_TRUE(restored->get_dimReverse());
    EXPECT_TRUE(restored->get_show_part_works());
    EXPECT_TRUE(restored->get_show_part_axis());
    EXPECT_EQ(plate_size, float3(720, 560, 18));

    ASSERT_TRUE(editor->undo_buffer()->redo());
    EXPECT_EQ(held->get_count(), 1);
}

// Snapshots copy the elements an edit left alone from the one before: undo and redo must still
// bring back exactly the program of each step.
TEST_F(EditorTest, UndoAndRedoBringBackEachEditedStep) {
    const ComPtr<IEntityCNC> group = add_group(program(), "g");
    group->set_offset_exp(point3d_exp("30", "0", "0"));
    std::vector<ComPtr<IDrillCNC>> drills;
    for (const char* name : {"a", "b", "c"}) {
        drills.push_back(query<IDrillCNC>(add_drill(group, name)));
        drills.back()->set_point_expression(point3d_exp("LPX/2", "10", "0"));
    }
    editor->undo_buffer()->snapshot(true);
    const std::vector<std::function<void()>> edits = {
        [&] { drills[1]->set_diameter_expression("6"); },
        [&] { drills[2]->set_name("c2"); },
        [&] { group->set_offset_exp(point3d_exp("40", "5", "0")); },
        [&] { drills[0]->set_point_expression(point3d_exp("LPX/3", "10", "0")); },
        [&] { group->remove(drills[1]); },
    };
    std::vector<std::string> steps{cnc_to_xml_text(program())};
    for (const auto& edit : edits) {
        editor->change_program([&] {
            edit();
            return true;
        });
        steps.push_back(cnc_to_xml_text(program()));
    }
    // k runs from steps.size()-2 down to 0: with six recorded texts, five undos must match
    // steps[4] down to steps[0].
    for (std::size_t k = steps.size() - 1; k-- > 0;) {
        ASSERT_TRUE(editor->undo_buffer()->undo());
        EXPECT_EQ(cnc_to_xml_text(program()), steps[k]) << k;
    }
    // Redo walks forward and must match steps[1] through steps[5].
    for (std::size_t k = 1; k < steps.size(); ++k) {
        ASSERT_TRUE(editor->undo_buffer()->redo());
        EXPECT_EQ(cnc_to_xml_text(program()), steps[k]) << k;
    }
}

TEST_F(EditorTest, TheHistoryKeepsTheLastFiftySnapshots) {
    editor->undo_buffer()->snapshot(true);
    // The first snapshot plus 55 changes make 56 snapshots; keeping the last 50 keeps those after
    // steps 5 to 54, so 49 undos end at "step 5".
    for (int i = 0; i < 55; ++i)
        editor->change_program([&] {
            program()->set_comment("step " + std::to_string(i));
            return true;
        });
    int undone = 0;
    while (editor->undo_buffer()->undo()) ++undone;
    EXPECT_EQ(undone, CEditor::undo_capacity - 1);
    EXPECT_EQ(program()->get_comment(), "step 5");
}

TEST_F(EditorTest, RestoreRequestedDuringARestoreIsIgnored) {
    editor->undo_buffer()->snapshot(true);
    editor->change_program([&] {
        add_drill(program(), "a");
        return true;
    });
    editor->change_program([&] {
        add_drill(program(), "b");
        return true;
    });
    int nested = 0;
    // Only the first notification calls undo, so the nested call cannot recurse without end.
    listener->on_program_changed = [&] {
        if (nested++ == 0) editor->undo_buffer()->undo();
    };
    ASSERT_TRUE(editor->undo_buffer()->undo());
    listener->on_program_changed = nullptr;
    // The nested undo moved the buffer but its restore was ignored: the program still holds
    // the first undo's content.
    EXPECT_EQ(program()->get_count(), 1);
}

}  // namespace
