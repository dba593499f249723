/*
 * Tests the host's selection commands, the plug-in hooks fired around them, caption, preview and
 * drag forwarding, toolbar clicks, and the geometry of the example project. The fixture adds two
 * CRecorder plug-ins, "A" and "B", which append to one shared notes vector, so the order of calls
 * across plug-ins can be checked. It then starts the plug-ins and loads a two-part project from
 * JSON text. Each test selects entities, clears notes or hooks so earlier selection-change calls
 * drop out, runs a host command, and compares what was recorded.
 */
#include <gtest/gtest.h>

#include "base/tapi/hooks.h"
#include "base/tapi/host_status.h"
#include "platform/host/host.h"
#include "platform/host/project_file.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/int_rounding.h"

namespace host {
namespace {

// A plug-in living in the test program that notes every hook with the x of the first selected
// entity's origin at that moment.
class CRecorder : public CInterfacedObject,
                  public virtual INHook_before_selection_move,
                  public virtual INHook_after_selection_move,
                  public virtual INHook_before_selection_resize,
                  public virtual INHook_after_selection_resize,
                  public virtual INHook_before_selection_rotate,
                  public virtual INHook_after_selection_rotate,
                  public virtual INHook_before_selection_mirror,
                  public virtual INHook_after_selection_mirror,
                  public virtual INHook_before_selection_clone,
                  public virtual INHook_after_selection_clone,
                  public virtual INHook_before_selection_copy,
                  public virtual INHook_after_selection_copy,
                  public virtual INHook_before_selection_delete,
                  public virtual INHook_after_selection_change,
                  public virtual INHook_after_selection_modified,
                  public virtual INHook_set_preview,
                  public virtual INHook_customize_caption,
                  public virtual IDragDropHook {
public:
    // Keeps a reference to notes, so the vector must outlive the recorder; the fixture declares
    // notes before the recorders for that reason.
    CRecorder(std::vector<std::string>& notes, std::string name) : _notes(notes), _name(std::move(name)) {}

    void before_selection_move(INSelection* s) override { note("before move", s); }
    void after_selection_move(INSelection* s) override { note("after move", s); }
    void before_selection_resize(INSelection* s) override { note("before resize", s); }
    void after_selection_resize(INSelection* s) override { note("after resize", s); }
    void before_selection_rotate(INSelection* s) override { note("before rotate", s); }
    void after_selection_rotate(INSelection* s) override { note("after rotate", s); }
    void before_selection_mirror(INSelection* s) override { note("before mirror", s); }
    void after_selection_mirror(INSelection* s) override { note("after mirror", s); }
    void before_selection_clone(INSelection* s) override { note("before clone", s); }
    void after_selection_clone(INSelection* s) override { note("after clone", s); }
    void before_selection_copy(INSelection* s) override { note("before copy", s); }
    void after_selection_copy(INSelection* s) override { note("after copy", s); }
    void before_selection_delete(INSelection* s) override { note("before delete", s); }
    void after_selection_change(INSelection* s) override { note("change", s); }
    void after_selection_modified(INSelection* s) override { note("modified", s); }
    // Preview and drag calls go to notes only, not to hooks, and carry no selection state.
    void set_preview(bool on) override { _notes.push_back(_name + (on ? " preview on" : " preview off")); }
    // Each plug-in adds "#7 " in turn, so with A and B loaded a caption of P comes back as "#7 #7
    // P".
    void customize_caption(INEntity*, TCaptionRecord& caption) override {
        caption.caption = "#7 " + caption.caption;
        caption.changed = true;
    }
    // Tells a dragged part from anything else by whether the dragged object answers INDraggedPart.
    void DragObject(IInterface* dragged) override {
        _notes.push_back(_name + (supports<INDraggedPart>(dragged) ? " drag part" : " drag other"));
    }

    // When set, the "before move" hook throws after it has recorded itself, so the host's handling
    // of a failing hook can be tested.
    bool throw_on_move = false;
    // Only the selection hooks that pass through note add entries here.
    std::vector<std::string> hooks;  // the selection hooks' names, in order

protected:
    // The host finds each hook by asking for its interface; this list matches the hook bases the
    // class derives from, and anything else goes to the base object.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<INHook_before_selection_move, INHook_after_selection_move, INHook_before_selection_resize,
                      INHook_after_selection_resize, INHook_before_selection_rotate, INHook_after_selection_rotate,
                      INHook_before_selection_mirror, INHook_after_selection_mirror, INHook_before_selection_clone,
                      INHook_after_selection_clone, INHook_before_selection_copy, INHook_after_selection_copy,
                      INHook_before_selection_delete, INHook_after_selection_change, INHook_after_selection_modified,
                      INHook_set_preview, INHook_customize_caption, IDragDropHook>(this, iid, obj) ||
               CInterfacedObject::get_interface(iid, obj);
    }

private:
    // Builds "<name> <hook> <count>" and, for a non-empty selection, adds the first item's origin
    // x in thousandths. For example, x 1.0 gives "x=1000", and after a move of 0.5 it gives
    // "x=1500". Half-even rounding of x*1000 keeps floating-point noise out of the text.
    void note(const std::string& what, INSelection* s) {
        std::string line = _name + " " + what + " " + rt::int_to_str(s->GetCount());
        if (s->GetCount() > 0) {
            double x = s->GetItem(0)->GetOrigin().x;
            line += " x=" + rt::int_to_str(rt::round_half_even(x * 1000));
        }
        _notes.push_back(line);
        hooks.push_back(what);
        // The throw comes after both pushes, so a refused move still shows in notes and hooks.
        if (throw_on_move && what == "before move") throw std::runtime_error("refused");
    }

    std::vector<std::string>& _notes;
    std::string _name;
};

class HostCommandsTest : public ::testing::Test {
protected:
    HostCommandsTest() {
        // "first" stays reachable through the fixture so tests can set throw_on_move and read its
        // hooks; "second" is handed to the host alone.
        h.add_plugin("first", first);
        h.add_plugin("second", make_object<CRecorder>(notes, "B"));
        // Both plug-ins are added before starting, and hooks then run in the order they were
        // added: A before B.
        h.start_plugins();
        // P stands at x=1 and carries a CNC property, used by the clone test; Q stands at x=3.
        load_project_text(h.project(), R"({"entities": [
            {"kind": "part", "name": "P", "size": [0.6, 0.4, 0.018], "position": [1, 0, 0],
             "properties": {"CNC.VER_0003": "<cnc/>"}},
            {"kind": "part", "name": "Q", "size": [0.6, 0.4, 0.018], "position": [3, 0, 0]}]})",
                          "t.json");
        p = h.project().find_by_name("P");
    }

    // Declared first, so it is built before the recorders that hold a reference to it and
    // destroyed after them.
    std::vector<std::string> notes;
    // Turns off the host's own barcode plug-in, so the notes come only from A and B.
    Host h{HostOptions{.barcode_plugin = false}};
    ComPtr<CRecorder> first = make_object<CRecorder>(notes, "A");
    CEntity* p = nullptr;
};

// Each phase runs on both plug-ins before the next starts: all "before" hooks see the old x
// (1000), all "after" and "modified" hooks see the new one (1500).
TEST_F(HostCommandsTest, HooksSurroundEachCommandInLoadOrder) {
    h.select({p});
    notes.clear();
    h.move_selection({0.5, 0, 0});
    EXPECT_EQ(notes,
              (std::vector<std::string>{"A before move 1 x=1000", "B before move 1 x=1000", "A after move 1 x=1500",
                                        "B after move 1 x=1500", "A modified 1 x=1500", "B modified 1 x=1500"}));
    EXPECT_TRUE(h.project().modified());
}

// Copy fires no change or modified hook; clone and delete end with "change" rather than
// "modified".
TEST_F(HostCommandsTest, EveryCommandHasItsHooks) {
    struct Case {
        std::function<void()> command;
        std::vector<std::string> hooks;
    };
    // Delete is the last case because it takes the selected entity out of the project.
    const Case cases[] = {
        {[&] {
             h.resize_selection({0.7, 0.4, 0.018});
         },
         {"before resize", "after resize", "modified"}},
        {[&] { h.rotate_selection(0.5); }, {"before rotate", "after rotate", "modified"}},
        {[&] { h.mirror_selection(); }, {"before mirror", "after mirror", "modified"}},
        {[&] { h.copy_selection(); }, {"before copy", "after copy"}},
        {[&] { h.clone_selection(); }, {"before clone", "after clone", "change"}},
        {[&] { h.delete_selection(); }, {"before delete", "change"}},
    };
    for (const auto& c : cases) {
        // Q is reselected for every case, and hooks are cleared afterwards so the select's own
        // "change" is not counted.
        h.select({h.project().find_by_name("Q")});
        first->hooks.clear();
        c.command();
        EXPECT_EQ(first->hooks, c.hooks);
    }
}

// A throwing hook becomes one host error prefixed with the hook's name. B's hook still runs, and
// the move is still applied, taking x from 1 to 1.5.
TEST_F(HostCommandsTest, AHookThatRaisesIsKeptAndTheOthersStillRun) {
    first->throw_on_move = true;
    h.select({p});
    notes.clear();
    h.move_selection({0.5, 0, 0});
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_EQ(h.errors()[0], "before_selection_move: refused");
    // notes[0] is A's line, written before it threw.
    EXPECT_EQ(notes[1], "B before move 1 x=1000");
    EXPECT_NEAR(p->origin().x, 1.5, 1e-12);
}

// The link from Q to P is set so the test can check that the clone of Q carries no links.
TEST_F(HostCommandsTest, CloneSelectsCopiesWithNewIdentities) {
    CEntity* q = h.project().find_by_name("Q");
    q->edit_state().links["to"] = p->uid();
    h.select({p, q});
    // The copies replace the originals in the selection, in the same order: P's copy, then Q's
    // copy.
    h.clone_selection();
    const auto& selected = h.project().selection().entities();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0]->name(), "P");
    EXPECT_NE(selected[0]->uid(), p->uid());
    EXPECT_EQ(selected[0]->property("CNC.VER_0003"), "<cnc/>");
    EXPECT_TRUE(selected[1]->state().links.empty());
    // Each copy stands right after its original.
    EXPECT_EQ(h.project().entities()[1].get(), selected[0].get());
}

// The first note shows the delete hook still sees P at x=1; the last, B's change hook, sees an
// empty selection.
TEST_F(HostCommandsTest, DeleteHooksSeeTheSelectionBeforeItGoes) {
    h.select({p});
    notes.clear();
    h.delete_selection();
    EXPECT_EQ(notes.front(), "A before delete 1 x=1000");
    EXPECT_EQ(notes.back(), "B change 0");
    EXPECT_FALSE(h.project().find_by_name("P"));
}

// Preview and drag reach both plug-ins in turn. drag_part hands over a part, while an entity
// passed as a plain interface does not answer INDraggedPart and counts as "drag other".
TEST_F(HostCommandsTest, CaptionPreviewAndDrag) {
    EXPECT_EQ(h.caption(*p), "#7 #7 P");  // both plug-ins prefix
    notes.clear();
    h.set_preview(true);
    h.drag_part();
    h.drag(static_cast<IInterface*>(static_cast<INEntity*>(p)));
    EXPECT_EQ(notes, (std::vector<std::string>{"A preview on", "B preview on", "A drag part", "B drag part",
                                               "A drag other", "B drag other"}));
}

// A click handler living in the test program.
class CClicks : public CInterfacedObject, public virtual IOnClickEvent {
public:
    // Records the sender and returns S_OK, which the host's click passes back.
    HRESULT OnClick(IInterface* sender) override {
        senders.push_back(sender);
        return S_OK;
    }
    std::vector<IInterface*> senders;

protected:
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IOnClickEvent>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

// Builds the button through the application's interfaces, as a plug-in would, then finds it from
// the host's side by its hint.
TEST(HostToolbar, AClickCallsTheHandlerWithItsButton) {
    Host h;
    auto handler = make_object<CClicks>();
    ComPtr<IToolBarButton> button;
    auto main = ole_get(static_cast<IApplication*>(&h.application()), &IApplication::GetMainWindow);
    auto toolbar = ole_get(ole_get(main, &IMainWindow::GetToolBars), &IToolBars::GetToolBar);
    button = ole_get(toolbar, &IToolBar::AddButton);
    ole_call(button, &IToolBarButton::SetOnClick, handler.get());
    ole_call(button, &IToolBarButton::SetHint, std::string("Export selected"));
    ole_call(button, &IToolBarButton::SetBitmap, std::string("Export_all"));

    CToolBarButton* found = h.toolbar().find_by_hint("Export selected");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bitmap(), "Export_all");
    EXPECT_EQ(h.click(*found), S_OK);
    ASSERT_EQ(handler->senders.size(), 1u);
    // same_object compares object identity, since the sender may arrive as a different interface
    // pointer than the button.
    EXPECT_TRUE(same_object(handler->senders[0], button.get()));

    // Index 0 is this button, as the toolbar log line shows. Clicking it while disabled returns
    // S_FALSE and does not call the handler.
    ole_call(button, &IToolBarButton::SetEnabled, false);
    EXPECT_EQ(h.click(0), S_FALSE);
    EXPECT_EQ(handler->senders.size(), 1u);
    EXPECT_EQ(h.log().lines(CallKind::toolbar).back(), "button 0 enabled=false");
}

// The bottom lies on the floor (y 0 to 0.018); the side and the top reach 0.72; the door starts
// where the side ends in z (0.56).
TEST(HostExample, TheCabinetStandsOnTheFloor) {
    Host h;
    h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
    auto box = [&](const char* name) { return h.project().find_by_name(name)->world_bounds(); };
    EXPECT_NEAR(box("Bottom").min.y, 0, 1e-12);
    EXPECT_NEAR(box("Bottom").max.y, 0.018, 1e-12);
    EXPECT_NEAR(box("Side right").min.x, 0.582, 1e-12);
    EXPECT_NEAR(box("Side right").max.y, 0.72, 1e-12);
    EXPECT_NEAR(box("Side right").max.z, 0.56, 1e-12);
    EXPECT_NEAR(box("Top").max.y, 0.72, 1e-12);
    EXPECT_NEAR(box("Door").min.z, 0.56, 1e-12);
}

}  // namespace
}  // namespace host
