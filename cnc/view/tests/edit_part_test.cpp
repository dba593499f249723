// edit_part on the example's left side in the stand-in host: the window shown modally with the
// Qt UI service, used and closed by the "user", and what reaches the part afterwards.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTreeView>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

#include "base/ui/testing/modal_driver.h"
#include "cnc/storage/part_storage.h"
#include "cnc/view/desktop.h"
#include "base/event_registry.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/frame_events.h"
#include "cnc/view/main_form.h"
#include "cnc/view/tree_frame.h"
#include "cnc/view/tests/example_panel.h"
#include "platform/host/host.h"
#include "platform/runtime/qt/qt_ui.h"

namespace {

using mp::test::ModalDriver;
using mp::test::press;

class EditPart : public ::testing::Test {
protected:
    // The host opens the same cabinet project the panel loads, and the part under edit is the
    // host's own "Side left" entity, so what `edit_part` writes is read back from the host's
    // project.
    EditPart() {
        h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
        part = query<IPartEntity>(h.project().find_by_name("Side left"));
    }
    // `release_desktop` runs in the destructor body, before any member is destroyed, so the layout
    // is let go while the panel's settings and singletons still exist.
    ~EditPart() override { release_desktop(); }

    // Runs edit_part; once the window shows, the user does `use`, which must close it.
    void edit(std::function<void(TMainForm&)> use) {
        // `edit_part` shows the window modally and returns only once it is closed, so the user's
        // action has to be scheduled before the call. A 10 ms timer keeps firing inside the modal
        // loop and looks for the window among the top-level widgets.
        QTimer poll;
        poll.setInterval(10);
        // Capturing by reference holds because `poll` and `use` outlive every timeout: `edit_part`
        // blocks until the window is gone.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = qobject_cast<TMainForm*>(w); form && form->isVisible()) {
                    // Stopping here makes `use` run once, even though the form stays visible on
                    // later timeouts.
                    poll.stop();
                    // The zero-delay single shot runs `use` after this timeout handler has
                    // returned, not while it is still iterating the widget list. It copies `use`
                    // and uses the form as context, so it is dropped if the form is destroyed
                    // first.
                    QTimer::singleShot(0, form, [form, use] { use(*form); });
                }
        });
        poll.start();
        // If `use` leaves the window open, this call does not return and the test hangs.
        edit_part(part, ComPtr<IApplication>(&h.application()));
    }
    // The program stored in the part now.
    ComPtr<IProgramCNC> stored() {
        // Each call reads the part into a new editor, so the result shows what was written to the
        // part, not the program the window still holds.
        const ComPtr<IEditorCNC> editor = new_editor();
        read_cnc_from_part(editor->cnc(), part, query<INProject>(&h.project()));
        return editor->cnc();
    }
    bool stored_has(const std::string& name) {
        const ComPtr<IProgramCNC> program = stored();
        // Only the program's top-level elements are searched, which is where an added group lands.
        for (int i = 0; i < program->get_count(); ++i)
            if (program->get_item(i)->get_name() == name) return true;
        return false;
    }
    // A program read from the part takes the host's export flag.
    void set_export_flag(bool on) { query<INPartExportFlag>(part)->SetExportFlag(on); }
    bool host_export_flag() { return query<INPartExportFlag>(part)->GetExportFlag(); }

    // Adds a group, which counts as a change, then closes the window in whatever way the caller
    // passes.
    static void add_group_and(TMainForm& form, const std::function<void()>& close) {
        form.action("edit_add_group")->trigger();
        close();
    }

    // Declared first, so the settings and singletons exist before the host and the UI service are
    // built, and are released after them.
    ExamplePanel panel;  // the settings and the singletons
    host::Host h;
    ComPtr<IPartEntity> part;
    // With the Qt UI service, questions and messages appear as real modal widgets, which a
    // `ModalDriver` answers.
    rt::ScopedUi ui{std::make_shared<rt::QtUi>()};
};

// Each of the two rounds first resets the host's flag to false, so only the round's answer can set
// it. The group is stored after both a yes and a no, so the close box writes back whatever the
// answer is.
TEST_F(EditPart, TheCloseBoxWritesBackAndTheAnswerSetsTheExportFlag) {
    for (const bool yes : {true, false}) {
        set_export_flag(false);
        // One scripted answer, for the single question the close box asks after a change to a
        // program that is not exported.
        ModalDriver modal({[yes](QWidget* question) { press(question, yes ? "button_yes" : "button_no"); }});
        edit([](TMainForm& form) { add_group_and(form, [&form] { form.close(); }); });
        EXPECT_EQ(modal.answered(), 1);
        EXPECT_TRUE(stored_has("Group")) << yes;
        // The answer reaches both the stored program and the host's flag: yes gives true in both
        // places, no gives false.
        EXPECT_EQ(stored()->get_exportToCnc(), yes);
        EXPECT_EQ(host_export_flag(), yes);
        EXPECT_TRUE(editor_modified);
    }
}

// The loaded program already exports, and none of the cases changes that, so no case should raise
// the question.
TEST_F(EditPart, NoQuestionWithoutAChangeOrWhenTheProgramIsExportedAlready) {
    const struct {
        const char* what;
        std::function<void(TMainForm&)> use;
        bool modified;
    } cases[] = {
        {"nothing changed",
         [](TMainForm& f) {
             EXPECT_FALSE(f.editor()->focused()) << "the window opens with nothing focused";
             // Closing with the Save button after no change reports the editor as unmodified, and
             // nothing new is written.
             QTest::mouseClick(f.BuSave, Qt::LeftButton);
         },
         false},
        {"a change undone",
         [](TMainForm& f) {
             // Adding and then undoing brings the history back to its unmodified state, so the
             // close is treated like the "nothing changed" case.
             f.action("edit_add_group")->trigger();
             f.action("edit_undo")->trigger();
             QTest::mouseClick(f.BuSave, Qt::LeftButton);
         },
         false},
        {"exported already", [](TMainForm& f) { add_group_and(f, [&f] { QTest::mouseClick(f.BuSave, Qt::LeftButton); }); },
         true},
    };
    for (const auto& c : cases) {
        // The driver is given no answers, because no case expects a question.
        ModalDriver no_question;
        edit(c.use);
        // `editor_modified` tells whether the close wrote a change; it matches whether the group
        // reached the part.
        EXPECT_EQ(editor_modified, c.modified) << c.what;
        EXPECT_EQ(stored_has("Group"), c.modified) << c.what;
        EXPECT_TRUE(stored()->get_exportToCnc()) << c.what;
    }
}

TEST_F(EditPart, AnErrorInAHandlerIsShownAndTheEditStillReachesThePart) {
    // The listener throws on the program-changed notification. It is connected only around the
    // Delete, so the group added before it goes through without an error.
    const auto failing = make_object<FrameEvents>();
    failing->on_program_changed = [] { throw Exception("A listener failed"); };
    // The error is shown as a message box. The driver checks that one of its labels carries the
    // thrown text, then accepts it so the modal loop goes on.
    ModalDriver modal({[](QWidget* message) {
        bool told = false;
        for (const QLabel* label : message->findChildren<QLabel*>()) told |= label->text() == "A listener failed";
        EXPECT_TRUE(told);
        qobject_cast<QDialog*>(message)->accept();
    }});
    edit([&](TMainForm& form) {
        form.action("edit_add_group")->trigger();
        // Focusing the plinth makes it the element that Delete in the tree removes.
        form.editor()->set_focused(ExamplePanel::find(form.editor()->cnc(), "Plinth left"));
        ConnectEventTarget(form.editor().get(), static_cast<IEditorCNC_events*>(failing.get()), "test");
        form.frame_tree->tree()->setFocus();
        QTest::keyClick(form.frame_tree->tree(), Qt::Key_Delete);
        // Disconnecting before Save keeps the save's own notifications from throwing a second
        // time; exactly one message is expected.
        DisconnectEventTarget(form.editor().get(), static_cast<IEditorCNC_events*>(failing.get()));
        QTest::mouseClick(form.BuSave, Qt::LeftButton);
    });
    EXPECT_EQ(modal.answered(), 1);
    // Both the addition and the deletion are written, even though the listener of the deletion
    // failed.
    EXPECT_TRUE(stored_has("Group"));
    EXPECT_FALSE(stored_has("Plinth left"));
}

TEST_F(EditPart, ALayoutThatCannotBeSavedLeavesTheEditAlone) {
    // A directory at the layout file's path makes writing the layout fail.
    std::filesystem::create_directories(TDesktop::file_name());
    edit([](TMainForm& form) {
        // The sizes are set and `splitterMoved` is emitted, so the window takes the 150 as the
        // user's own choice.
        form.splitter_sides->setSizes({150, 600, 300});
        emit form.splitter_sides->splitterMoved(150, 1);
        add_group_and(form, [&form] { QTest::mouseClick(form.BuSave, Qt::LeftButton); });
    });
    EXPECT_TRUE(stored_has("Group"));
    // The width is kept in memory even though the file could not be written.
    EXPECT_EQ(DesktopInstance().frame_tree_width(), 150);
}

}  // namespace
