// The frame and dialog bases, driven through the example dialog against a real editor on the
// cabinet's left side.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <set>

#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/entity_dialogs.h"
#include "cnc/storage/cnc_xml_io.h"
#include "dialogs_fixture.h"
#include "example_dialog.h"

namespace dialogs_test {
namespace {

// Every test runs on an editor for the cabinet's left side. Its entity dialogs open
// TExampleDrillForm for drills. Tests focus an element by name and compare the program's XML text
// before and after.
class BaseEdit : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        editor = editor_on("Side left");
        auto dialogs = make_object<CEntityDialogs>();
        // Only the drill kind is registered, so edit_focused in these tests opens the example
        // dialog for a focused drill.
        dialogs->set_dialog(EntityDialogKind::drill, &TBaseEditForm::edit<TExampleDrillForm>);
        editor->set_entity_dialogs(dialogs);
    }
    void TearDown() override {
        // The editor is released before the base fixture tears down.
        editor = nullptr;
        DialogTest::TearDown();
    }

    ComPtr<IDrillCNC> focus(const std::string& name) {
        const ComPtr<IEntityCNC> e = element(editor->cnc(), name);
        editor->set_focused(e);
        return query<IDrillCNC>(e);
    }
    // Searches depth first for the first drill whose get_total_resultant is true. It returns null
    // when the tree has none, and the test asserts that it found one.
    static ComPtr<IEntityCNC> generated(const ComPtr<IEntityCNC>& root) {
        for (int i = 0; i < root->get_count(); ++i) {
            const ComPtr<IEntityCNC> e = root->get_item(i);
            if (query<IDrillCNC>(e) && e->get_total_resultant()) return e;
            if (ComPtr<IEntityCNC> found = generated(e)) return found;
        }
        return nullptr;
    }
    // Equal XML text before and after a step means the step did not change the program.
    std::string program_xml() { return cnc_to_xml_text(editor->cnc()); }

    ComPtr<CEditor> editor;
};

// fills counts calls to fill_frame. set_editor fills once, and an editor change such as
// toggle_export fills again. After set_editor(nullptr) the frame neither fills nor holds an
// entity.
TEST_F(BaseEdit, AttachingAFrameFillsItAtOnceAndDetachingStopsTheEvents) {
    focus("Plinth left");
    TExampleDrillForm form;
    EXPECT_EQ(form.frame_drill->fills, 0);
    form.set_editor(editor);
    EXPECT_EQ(form.frame_drill->fills, 1);
    EXPECT_EQ(form.frame_series->editor(), editor);  // every frame of the dialog
    EXPECT_EQ(form.DescriptionFrame1->editor(), editor);
    EXPECT_EQ(form.frame_drill->edit_name->text(), "Plinth left");
    EXPECT_EQ(form.frame_drill->_LaDepth->text(), "30");

    editor->toggle_export();
    EXPECT_EQ(form.frame_drill->fills, 2);
    form.frame_drill->set_editor(nullptr);
    editor->toggle_export();
    EXPECT_EQ(form.frame_drill->fills, 2);
    EXPECT_EQ(form.frame_drill->entity(), nullptr);
}

// refill alone must leave the program as it was. Typing "+2" after the existing "30" stores "30+2"
// key by key, so the label shows 32. Two backspaces bring back "30".
TEST_F(BaseEdit, FillingIsNotInputButEveryKeystrokeIsStoredAtOnce) {
    const ComPtr<IDrillCNC> drill = focus("Plinth left");
    const std::string before = program_xml();
    TExampleDrillForm form;
    form.set_editor(editor);
    form.frame_drill->refill();
    EXPECT_EQ(program_xml(), before);

    form.frame_drill->EdDepthExp->setFocus();
    QTest::keyClicks(form.frame_drill->EdDepthExp, "+2");
    EXPECT_EQ(drill->get_depth_expression(), "30+2");
    EXPECT_EQ(form.frame_drill->_LaDepth->text(), "32");
    QTest::keyClick(form.frame_drill->EdDepthExp, Qt::Key_Backspace);
    QTest::keyClick(form.frame_drill->EdDepthExp, Qt::Key_Backspace);
    EXPECT_EQ(drill->get_depth_expression(), "30");
}

// Ctrl+Return confirms the dialog. The typed value stays, can be undone as one step, and the
// example dialog is the only window that was shown.
TEST_F(BaseEdit, OkKeepsWhatWasTypedAsOneUndoStep) {
    focus("Plinth left");
    when_shown([](QWidget* window) {
        QLineEdit* depth = child<QLineEdit>(window, "EdDepthExp");
        depth->setFocus();
        QTest::keyClicks(depth, "+1");
        press_at(depth, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_EQ(query<IDrillCNC>(editor->focused())->get_depth_expression(), "30+1");
    EXPECT_TRUE(editor->undo_buffer()->can_undo());
    EXPECT_NE(program_xml().find("30+1"), std::string::npos);
    EXPECT_EQ(ui->windows, std::vector<std::string>{"TExampleDrillForm"});
}

// Each way of cancelling, after typing a value that does not evaluate: the dialog closes at once
// without a message, and the element is as it was.
TEST_F(BaseEdit, CancelEscapeAndTheCloseBoxCloseWithoutCheckingAndPutTheElementBack) {
    const std::vector<std::pair<const char*, std::function<void(QWidget*)>>> ways{
        {"Cancel button", [](QWidget* w) { child<QPushButton>(w, "button_cancel")->click(); }},
        {"Escape", [](QWidget* w) { press_at(child<QLineEdit>(w, "EdDepthExp"), Qt::Key_Escape); }},
        {"close box", [](QWidget* w) { w->close(); }},
    };
    // Each way of closing starts from a fresh focus and a fresh XML snapshot. "abc" after "30"
    // gives "30abc", which does not evaluate.
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        focus("Plinth left");
        const std::string before = program_xml();
        // The init-capture gives the lambda a reference to this round's closer.
        when_shown([&close = close](QWidget* window) {
            QLineEdit* depth = child<QLineEdit>(window, "EdDepthExp");
            depth->setFocus();
            QTest::keyClicks(depth, "abc");
            close(window);
        });
        EXPECT_FALSE(editor->edit_focused());
        EXPECT_EQ(query<IDrillCNC>(editor->focused())->get_depth_expression(), "30");
        EXPECT_EQ(program_xml(), before);
        EXPECT_TRUE(ui->messages().empty());
        EXPECT_FALSE(editor->undo_buffer()->can_undo());
    }
}

// "x" makes "30x". The first OK keeps the window open, puts focus back on the field with all its
// text selected, and shows one message. End and Backspace restore "30", and the second OK then
// closes the dialog.
TEST_F(BaseEdit, OkWithAValueThatDoesNotEvaluateStaysOpenAndNamesIt) {
    focus("Plinth left");
    bool stayed = false;
    when_shown([&](QWidget* window) {
        QLineEdit* depth = child<QLineEdit>(window, "EdDepthExp");
        depth->setFocus();
        QTest::keyClicks(depth, "x");
        child<QPushButton>(window, "button_ok")->click();
        stayed = window->isVisible();
        EXPECT_EQ(QApplication::focusWidget(), depth);
        EXPECT_EQ(depth->selectedText(), "30x");
        QTest::keyClick(depth, Qt::Key_End);
        QTest::keyClick(depth, Qt::Key_Backspace);
        child<QPushButton>(window, "button_ok")->click();
    });
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui->messages(), std::vector<std::string>{"ERROR! \"30x\" - Wrong value!"});
}

// The checks on OK also cover an expression whose field is disabled, so a bad Z on the top face
// still blocks OK. Cancel then closes without editing.
TEST_F(BaseEdit, AWrongValueBlocksOkEvenWhereTheFaceDisablesItsEdit) {
    // On the top face the height edit is disabled; its expression does not evaluate.
    const ComPtr<IDrillCNC> drill = focus("Back pins");
    TPoint3DExp p = drill->get_point_expression();
    p.z = "nothing";
    drill->set_point_expression(p);
    bool stayed = false;
    when_shown([&](QWidget* window) {
        EXPECT_FALSE(child<QLineEdit>(window, "EdPointExp_Z")->isEnabled());
        child<QPushButton>(window, "button_ok")->click();
        stayed = window->isVisible();
        child<QPushButton>(window, "button_cancel")->click();
    });
    EXPECT_FALSE(editor->edit_focused());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(ui->messages(), std::vector<std::string>{"ERROR! \"nothing\" - Wrong value!"});
}

TEST_F(BaseEdit, AGeneratedElementCanOnlyBeCancelled) {
    editor->set_focused(generated(editor->cnc()));  // a copy of a series
    ASSERT_TRUE(editor->focused());
    when_shown([](QWidget* window) {
        // The blocks can still be scrolled into sight.
        auto* scroll = child<QScrollArea>(window, "PaLeftScroll");
        // The scroll bar's parent is kept enabled too, because a disabled parent would also
        // disable the bar.
        const std::set<QWidget*> scrolling{scroll, scroll->viewport(), scroll->widget(), scroll->verticalScrollBar(),
                                           scroll->verticalScrollBar()->parentWidget()};
        // Only the cancel button, the button and left-panel containers and the scrolling parts are
        // expected to stay enabled. Every other child must be disabled.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const bool usable = w->isEnabled();
            const bool expected = w->objectName() == "button_cancel" || w->objectName() == "panel_buttons" ||
                                  w->objectName() == "frame_buttons" || w->objectName() == "PaLeft" ||
                                  scrolling.contains(w);
            EXPECT_EQ(usable, expected) << w->objectName().toStdString();
        }
        // Ctrl+Return does not confirm a generated element, and only Escape closes the dialog.
        press_at(child<QPushButton>(window, "button_cancel"), Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(window->isVisible());
        press_at(child<QPushButton>(window, "button_cancel"), Qt::Key_Escape);
    });
    EXPECT_FALSE(editor->edit_focused());
}

TEST_F(BaseEdit, TheHelpFrameShowsTheFocusedControlsTagAndTheSeriesHelpOfTheDialog) {
    focus("Front pins");
    TExampleDrillForm form;
    form.set_editor(editor);
    // The form is shown and activated first, because focus changes reach the help frame only in an
    // active window.
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.frame_drill->EdDepthExp->setFocus();
    // The form name stays "Drill" while the description follows the focused field, here the depth
    // and then the series quantity.
    EXPECT_EQ(form.DescriptionFrame1->la_form_name->text(), "Drill");
    EXPECT_EQ(form.DescriptionFrame1->la_description->text(), "Drill depth");
    form.frame_series->EdQuantityExp->setFocus();
    EXPECT_EQ(form.DescriptionFrame1->la_description->text(), "Number of drilling repetitions");
}

// Writes into the program when it is destroyed, as an edit storing its value on its way out would.
class WritesWhenDestroyed {
public:
    explicit WritesWhenDestroyed(ComPtr<IEntityCNC> element) : _element(std::move(element)) {}
    // The destructor writes into the program, to detect whether the editor still reacts to program
    // changes while a dialog is being destroyed.
    ~WritesWhenDestroyed() { _element->set_name("written during teardown"); }

private:
    ComPtr<IEntityCNC> _element;
};

// A frame whose own parts go before it does: its edit is freed first, then the writer writes.
class TeardownFrame : public TBaseEditFrame {
public:
    // Members are destroyed in reverse order of declaration: _edit is freed first, then _writer
    // writes. A fill caused by that write would use the freed edit.
    TeardownFrame(QWidget* parent, const ComPtr<IEntityCNC>& element, int* fills)
        : TBaseEditFrame(parent), _writer(element), _edit(std::make_unique<QLineEdit>()), _fills(fills) {}
    void fill_frame() override {
        ++*_fills;
        // A fill copies the element's name into the edit, so it uses _edit, which may already have
        // been freed during teardown.
        if (const auto e = entity()) _edit->setText(QString::fromStdString(e->get_name()));
    }

private:
    WritesWhenDestroyed _writer;
    std::unique_ptr<QLineEdit> _edit;
    int* _fills;
};

class TeardownForm : public TBaseEditForm {
public:
    // The frame is parented to PaLeft, so the dialog owns it and frees it.
    TeardownForm(const ComPtr<IEntityCNC>& element, int* fills) { add_to_left(new TeardownFrame(PaLeft, element, fills)); }
};

// fills stays at 1 after reset, which shows the form detached the editor before its frames went.
// The name shows the writer's change still reached the program.
TEST_F(BaseEdit, ADialogLetsGoOfTheEditorBeforeItsFramesAreFreed) {
    focus("Plinth left");
    int fills = 0;
    auto form = std::make_unique<TeardownForm>(editor->focused(), &fills);
    form->set_editor(editor);
    ASSERT_EQ(fills, 1);
    form.reset();  // a frame still attached would be filled with its edit already freed
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(editor->focused()->get_name(), "written during teardown");
}

}  // namespace
}  // namespace dialogs_test

#include "moc_example_dialog.cpp"
