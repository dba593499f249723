// The editing window on the example's left side, driven by its controls' object names: which
// commands the focused element enables, the flag buttons, undo and redo, the dimensioning
// modes, the view tabs, the keys routed to the view, errors in handlers, and the layout file.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QTreeView>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <gmock/gmock.h>

#include <fstream>
#include <tuple>
#include <utility>
#include <set>

#include "base/event_registry.h"
#include "base/ui/blended_toolbar.h"
#include "cnc/config/program_folders.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/model/same_entity.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/storage/outline_technology.h"
#include "cnc/view/desktop.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/editing_actions.h"
#include "cnc/view/frame_events.h"
#include "cnc/view/main_form.h"
#include "cnc/view/console_frame.h"
#include "cnc/view/templates_frame.h"
#include "cnc/view/tree_frame.h"
#include "cnc/view/tree_model.h"
#include "cnc/view/tests/example_panel.h"
#include "cnc/view/viewer_frame.h"
#include "platform/runtime/headless_ui.h"
#include "platform/runtime/ini_file.h"

namespace {

using ::testing::UnorderedElementsAreArray;

// `panel` is declared before `form`, so the window is built after the settings and the project
// exist.
class MainForm : public ::testing::Test {
protected:
    MainForm() {
        // The view is set to front before the part opens; the from-view adds are enabled only in
        // front view.
        GetConfig()->set_view_from(vFront);
        form->set_entity_dialogs(panel.dialogs);
        open_part(*form, part(), query<INProject>(panel.project));
    }
    ~MainForm() override {
        // The window is destroyed first, then the layout, and only after both does the panel let
        // go of the singletons.
        form.reset();
        release_desktop();
    }

    // The part is looked up anew on each call, so every call returns the project's current entity.
    ComPtr<IPartEntity> part() { return query<IPartEntity>(panel.project->find_by_name("Side left")); }
    host::CEntity& host_part() { return *panel.project->find_by_name("Side left"); }
    ComPtr<IEditorCNC> editor() { return form->editor(); }
    ComPtr<IProgramCNC> program() { return editor()->cnc(); }
    // The first element of that name in the window's program.
    ComPtr<IEntityCNC> element(const std::string& name) { return ExamplePanel::find(program(), name); }
    // Collects the names from `editing_action_names` whose actions are enabled. A set is used so
    // the comparison ignores order.
    std::set<std::string> enabled_editing() {
        std::set<std::string> on;
        for (const std::string_view name : editing_action_names)
            if (form->action(name.data())->isEnabled()) on.emplace(name);
        return on;
    }
    // A missing button fails the test but returns null, and the caller goes on with it.
    QToolButton* button(const char* name) {
        auto* b = form->toolbar->findChild<QToolButton*>(name);
        EXPECT_TRUE(b) << name;
        return b;
    }
    void click(const char* button_name) { QTest::mouseClick(button(button_name), Qt::LeftButton); }
    void show_window() {
        form->show();
        form->activateWindow();
        // `ASSERT_TRUE` returns only from this helper when the window does not become active; the
        // test that called it carries on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    ExamplePanel panel;
    std::unique_ptr<TMainForm> form = std::make_unique<TMainForm>();
};

// The adds enabled when nothing or a group is focused.
const std::set<std::string> adds = {"edit_add_group",  "edit_add_drill",  "edit_add_line",       "edit_add_arc",
                                    "edit_add_bezier", "edit_add_helper", "edit_add_setup_group"};
// Adds placed at the view's pointer, which are enabled only in front view.
const std::set<std::string> from_view = {"edit_add_drill_from_view", "edit_add_line_from_view"};
// The commands that need the focused element to belong to the user's program.
const std::set<std::string> owned = {"edit_delete", "edit_clone", "edit_mirror_V", "edit_mirror_H",
                                     "edit_select_to_down"};
// The segment adds, which are enabled only inside a path.
const std::set<std::string> path_adds = {"edit_add_setup_line", "edit_add_setup_arc", "edit_add_setup_bezier"};

// `a` is taken by value, so the named sets are never changed by a union.
std::set<std::string> operator+(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

TEST_F(MainForm, TheFocusedElementDecidesWhichEditingCommandsAreEnabled) {
    // A path with one line is added so that both the path case and the path-segment case have
    // something to focus.
    const ComPtr<ISetupGroupCNC> path = editor()->add_setup_group();
    const ComPtr<ILineCNC> path_line = editor()->add_cut(path);
    ASSERT_TRUE(path && path_line);
    const ComPtr<IEntityCNC> inherited = element("Plinth left");
    // Marking the plinth as inherited narrows its commands to cloning and selecting downward.
    inherited->set_is_inherited(true);
    const struct {
        const char* what;
        ComPtr<IEntityCNC> focused;
        TViewFrom view;
        std::set<std::string> enabled;
    } cases[] = {
        {"nothing, front view", nullptr, vFront, adds + from_view},
        {"nothing, left view", nullptr, vLeft, adds},
        {"an inherited drilling", inherited, vFront, {"edit_clone", "edit_select_to_down"}},
        {"a series copy", element("Front pins")->get_item(0), vFront, {}},
        {"an outline segment", program()->get_item(0)->get_item(1), vFront, {"edit_clone", "edit_select_to_down"}},
        {"a drilling in a group", element("Dowel"), vFront, owned},
        {"a group", element("Shelf pins"), vFront, owned + adds + from_view + std::set<std::string>{"edit_add_to_templates"}},
        {"a path", path, vFront, owned + path_adds},
        {"a line in a path", path_line, vFront, owned + path_adds},
    };
    // Each case sets the view before the focus, and the enabled set is compared against the case's
    // set as a whole.
    for (const auto& c : cases) {
        GetConfig()->set_view_from(c.view);
        editor()->set_focused(c.focused);
        EXPECT_THAT(enabled_editing(), UnorderedElementsAreArray(c.enabled)) << c.what;
    }
}

TEST_F(MainForm, UndoAndRedoFollowTheHistory) {
    EXPECT_FALSE(form->action("edit_undo")->isEnabled()) << "the loaded program is no step";
    form->action("edit_add_group")->trigger();
    ASSERT_TRUE(element("Group"));
    EXPECT_TRUE(form->action("edit_undo")->isEnabled());
    form->action("edit_undo")->trigger();
    EXPECT_FALSE(element("Group"));
    EXPECT_FALSE(form->action("edit_undo")->isEnabled());
    EXPECT_TRUE(form->action("edit_redo")->isEnabled());
    form->action("edit_redo")->trigger();
    EXPECT_TRUE(element("Group"));
    // Redo rebuilds the plate, which must still point to the same part object.
    EXPECT_TRUE(same_object(program()->get_plate()->get_trvkPart().get(), part().get())) << "the plate keeps its part";
}

TEST_F(MainForm, NewClearIsAStepThatUndoTakesBack) {
    // The whole program is compared as XML text, so undo must restore every element and attribute.
    const std::string loaded = cnc_to_xml_text(program());
    // The click goes through the toolbar widget of the action, as the user's click would.
    QTest::mouseClick(form->toolbar->widgetForAction(form->action("file_new")), Qt::LeftButton);
    ASSERT_FALSE(element("Dowel"));
    ASSERT_TRUE(form->action("edit_undo")->isEnabled());
    form->action("edit_undo")->trigger();
    EXPECT_EQ(cnc_to_xml_text(program()), loaded);
}

// Collects what a widget is asked to paint.
class PaintedRegion : public QObject {
public:
    // The filter only watches events: it returns false, so the widget still paints. `region`
    // becomes the union of every region asked for.
    explicit PaintedRegion(QWidget* widget) { widget->installEventFilter(this); }
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

// The tree as the window shows it, and as it paints when painted whole now.
std::pair<QImage, QImage> shown_and_fresh(QWidget* window, QWidget* tree) {
    // `grabWindow` reads the pixels on screen at the tree's rectangle, while `grab` renders the
    // tree now. Both are converted to RGB32 so that a difference in format alone does not make
    // them unequal.
    const QPoint at = tree->mapTo(window, QPoint(0, 0));
    const QImage shown =
        window->screen()->grabWindow(window->winId(), at.x(), at.y(), tree->width(), tree->height()).toImage();
    return {shown.convertToFormat(QImage::Format_RGB32), tree->grab().toImage().convertToFormat(QImage::Format_RGB32)};
}

TEST_F(MainForm, AnEditPaintsAgainTheTreeRowsItChangedAndUndoTheWholeTree) {
    show_window();
    const ComPtr<IDrillCNC> hinge = query<IDrillCNC>(element("Hinge plate 102"));
    editor()->set_focused(hinge);
    // Processing events lets the tree take up the focus change before the texts are read.
    QCoreApplication::processEvents();
    TTreeModel* model = form->frame_tree->model();
    QTreeView* tree = form->frame_tree->tree();
    const auto text_of = [&](const std::string& name) {
        return model->index_of(element(name)).data().toString().toStdString();
    };
    const std::string hinge_text = text_of("Hinge plate 102"), neighbour_text = text_of("Hinge plate 618");
    ASSERT_THAT(hinge_text, ::testing::StartsWith("Hinge plate 102 Ø10x10"));

    // The drilling's dialog, opened with Enter in the tree, changes its diameter.
    panel.dialogs->user = [](const ComPtr<IEntityCNC>& focused) {
        query<IDrillCNC>(focused)->set_diameter_expression("12");
    };
    // The filter is installed just before Enter, so only the repaints caused by the edit are
    // collected.
    PaintedRegion painted(tree->viewport());
    QTest::keyClick(tree, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_THAT(text_of("Hinge plate 102"), ::testing::StartsWith("Hinge plate 102 Ø12x10"));
    EXPECT_EQ(text_of("Hinge plate 618"), neighbour_text);
    const QRect row = tree->visualRect(model->index_of(hinge));
    EXPECT_FALSE(painted.region.isEmpty());
    // Subtracting the edited row's rectangle leaves nothing, so every repaint fell inside that
    // row.
    EXPECT_TRUE((painted.region - row).isEmpty()) << "only the edited row paints again";
    auto [shown, fresh] = shown_and_fresh(form.get(), form->frame_tree);
    EXPECT_TRUE(shown == fresh) << "the tree on screen is the tree painted now";

    // Undo brings back other elements: the tree is built and painted anew.
    form->action("edit_undo")->trigger();
    // The undo's rebuild is painted before the screen is compared with a fresh rendering.
    QCoreApplication::processEvents();
    EXPECT_EQ(text_of("Hinge plate 102"), hinge_text);
    EXPECT_EQ(text_of("Hinge plate 618"), neighbour_text);
    std::tie(shown, fresh) = shown_and_fresh(form.get(), form->frame_tree);
    EXPECT_TRUE(shown == fresh);
}

TEST_F(MainForm, TheExportSwitchIsAChangeThatUndoDoesNotTakeBack) {
    ASSERT_TRUE(program()->get_exportToCnc());
    ASSERT_TRUE(button("TbExportCNC")->isChecked());
    // Turning export off is an undo step, yet after the undo the buffer still reports a change.
    click("TbExportCNC");
    EXPECT_FALSE(program()->get_exportToCnc());
    EXPECT_FALSE(button("TbExportCNC")->isChecked());
    EXPECT_TRUE(form->action("edit_undo")->isEnabled());
    form->action("edit_undo")->trigger();
    EXPECT_TRUE(program()->get_exportToCnc());
    EXPECT_TRUE(button("TbExportCNC")->isChecked());
    EXPECT_TRUE(editor()->undo_buffer()->modified()) << "closing reports the program as changed";

    // The inherited-generator switch toggles both the program's flag and its button.
    click("TbInheritedGeneratorOnly");
    EXPECT_TRUE(program()->get_inherited_generator_only());
    EXPECT_TRUE(button("TbInheritedGeneratorOnly")->isChecked());
}

TEST_F(MainForm, ShowSwitchesGoToThePartAtOnceAndSurviveUndo) {
    const struct {
        const char* button;
        const char* property;
        bool (IPlateCNC::*get)();
    } switches[] = {
        {"TbShowPartWorks", "CNC.show_part_works", &IPlateCNC::get_show_part_works},
        {"TbShowPartAxis", "CNC.show_part_axis", &IPlateCNC::get_show_part_axis},
    };
    for (const auto& s : switches) {
        // Calls the case's getter through a member-function pointer on the plate.
        const bool was = (*program()->get_plate().*s.get)();
        click(s.button);
        EXPECT_EQ((*program()->get_plate().*s.get)(), !was) << s.button;
        // The part stores the new state, with "-1" meaning on and "0" meaning off. When the switch
        // was on, the property becomes "0".
        EXPECT_EQ(host_part().property(s.property), was ? "0" : "-1") << s.button;
        // Undo leaves the switch as it is, because the program takes it from the part.
        form->action("edit_undo")->trigger();
        // The part keeps the switch, so the program does too.
        EXPECT_EQ((*program()->get_plate().*s.get)(), !was) << s.button;
        EXPECT_EQ(button(s.button)->isChecked(), !was) << s.button;
    }
}

TEST_F(MainForm, RotationRebuildsTheOutlineKeepsItsTechnologyAndUndoes) {
    const auto outline = query<IOutlineGroupCNC>(program()->get_item(0));
    ASSERT_TRUE(outline);
    // A depth expression of 7 is set so the check can tell whether the rebuilt outline kept its
    // technology.
    outline->set_depth_expression("7");
    // The outline need not stay the first element: it is found by its kind.
    program()->get_item(0)->set_index(-1);
    click("TbRotate");
    EXPECT_TRUE(program()->get_plate()->get_rotateInCnc());
    EXPECT_TRUE(button("TbRotate")->isChecked());
    // Rotation swaps the plate's X and Y: 720 by 560 becomes 560 by 720, and the status bar shows
    // the new sizes.
    EXPECT_EQ(plate_size.x, 560);
    EXPECT_EQ(plate_size.y, 720);
    EXPECT_EQ(form->status_panel->text().toStdString(), "LPX=560.00  LPY=720.00  LPZ=18.00");
    // Exactly one outline must remain after the rebuild, and it must still carry the depth of 7.
    int outlines = 0;
    for (int i = 0; i < program()->get_count(); ++i)
        if (const auto o = query<IOutlineGroupCNC>(program()->get_item(i))) {
            ++outlines;
            EXPECT_EQ(o->get_depth_expression(), "7");
        }
    EXPECT_EQ(outlines, 1);

    form->action("edit_undo")->trigger();
    EXPECT_FALSE(program()->get_plate()->get_rotateInCnc());
    EXPECT_FALSE(button("TbRotate")->isChecked());
    EXPECT_EQ(plate_size.x, 720);
    EXPECT_EQ(form->status_panel->text().toStdString(), "LPX=720.00  LPY=560.00  LPZ=18.00");
}

TEST_F(MainForm, RotationWithoutAPartChangesNothing) {
    // Without a part, the rotate click leaves the flag, the button and the undo history as they
    // were.
    program()->get_plate()->set_trvkPart(nullptr);
    const auto before = editor()->undo_buffer()->can_undo();
    click("TbRotate");
    EXPECT_FALSE(program()->get_plate()->get_rotateInCnc());
    EXPECT_FALSE(button("TbRotate")->isChecked());
    EXPECT_EQ(editor()->undo_buffer()->can_undo(), before);
    EXPECT_EQ(plate_size.x, 720);
}

TEST_F(MainForm, DimensioningModesExcludeEachOther) {
    GetConfig()->set_paint_dimensions(true);
    ASSERT_TRUE(button("TbDimensioningModeX")->isEnabled());
    // Choosing X after Y clears Y. Clicking X a second time clears it too, leaving neither mode
    // on.
    click("TbDimensioningModeY");
    click("TbDimensioningModeX");
    EXPECT_TRUE(GetConfig()->get_dimensioning_mode_X());
    EXPECT_FALSE(GetConfig()->get_dimensioning_mode_Y());
    EXPECT_TRUE(button("TbDimensioningModeX")->isChecked());
    EXPECT_FALSE(button("TbDimensioningModeY")->isChecked());
    click("TbDimensioningModeX");
    EXPECT_FALSE(GetConfig()->get_dimensioning_mode_X());
    EXPECT_FALSE(GetConfig()->get_dimensioning_mode_Y());
    EXPECT_FALSE(button("TbDimensioningModeX")->isChecked());

    // Turning off the painting of dimensions disables the mode buttons and unchecks the painting
    // button.
    GetConfig()->set_paint_dimensions(false);
    EXPECT_FALSE(button("TbDimensioningModeX")->isEnabled());
    EXPECT_FALSE(button("TbPaintDimensions")->isChecked());
}

// Counts the settings' notifications.
class ConfigCounter : public CInterfacedObject, public virtual IConfigCNC_events {
public:
    int calls = 0;
    void config_changed(const ComPtr<IConfigCNC>&) override { ++calls; }

protected:
    // Answers for `IConfigCNC_events`, so `ConnectEventTarget` can find the handler on this
    // object.
    bool get_interface(const GUID& iid, void** obj) override {
        return answer<IConfigCNC_events>(this, iid, obj) || CInterfacedObject::get_interface(iid, obj);
    }
};

TEST_F(MainForm, TabsAndViewMenuSwitchTheSameViewOnce) {
    const auto counter = make_object<ConfigCounter>();
    ConnectEventTarget(GetConfig().get(), static_cast<IConfigCNC_events*>(counter.get()), "test");
    // Tab 3 is the right view. One click gives exactly one settings notification, and the view
    // menu's item follows the tab.
    QTest::mouseClick(form->tabset, Qt::LeftButton, {}, form->tabset->tabRect(3).center());
    EXPECT_EQ(GetConfig()->get_view_from(), vRigth);
    EXPECT_TRUE(form->action("view_right")->isChecked());
    EXPECT_EQ(counter->calls, 1);
    const scene::Vec3 right_camera = form->frame_viewer->view_scene().camera.position;

    // Switching from the view menu moves the tab, and each switch notifies once. Returning to the
    // right view restores the same camera position.
    form->action("view_left")->trigger();
    EXPECT_EQ(form->tabset->currentIndex(), 1);
    EXPECT_EQ(counter->calls, 2);
    form->action("view_right")->trigger();
    EXPECT_EQ(form->tabset->currentIndex(), 3);
    EXPECT_EQ(form->frame_viewer->view_scene().camera.position, right_camera);
    EXPECT_EQ(counter->calls, 3);
    DisconnectEventTarget(GetConfig().get(), static_cast<IConfigCNC_events*>(counter.get()));
}

TEST_F(MainForm, KeysOverTheViewReachItAndGoOnToTheFocusedControl) {
    show_window();
    // The headless UI records each question and answers from the values pushed to it.
    const auto ui = std::make_shared<rt::HeadlessUi>();
    rt::ScopedUi scoped_ui{ui};
    // The pointer is placed over the view, which is what routes keys to the view.
    QCursor::setPos(form->frame_viewer->mapToGlobal(form->frame_viewer->rect().center()));
    QTreeView* tree = form->frame_tree->tree();
    const ComPtr<IEntityCNC> plinth = element("Plinth left");
    editor()->set_focused(plinth);
    tree->setFocus();

    // The arrows still move through the tree.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_FALSE(same_entity(editor()->focused(), plinth));
    QTest::keyClick(tree, Qt::Key_Down);
    EXPECT_TRUE(same_entity(editor()->focused(), plinth));

    // Delete deletes once: one element, one undo step.
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_FALSE(plinth->get_parent());
    form->action("edit_undo")->trigger();
    // After one undo nothing is left to undo, so the Delete made exactly one step.
    EXPECT_FALSE(editor()->undo_buffer()->can_undo()) << "a single step";

    // A Delete the view has no use for goes on to the control: the library asks about its node.
    QTreeWidget* library = form->frame_templates->tree();
    library->setCurrentItem(library->topLevelItem(0));
    library->setFocus();
    // "no" answers the library's deletion question, so the library keeps its node.
    ui->push("no");
    QTest::keyClick(library, Qt::Key_Delete);
    ASSERT_EQ(ui->records().size(), 1u);
    EXPECT_EQ(ui->records()[0].question.text, "Delete selected item from library?");

    // A text edit keeps its Delete, even with the pointer over the view.
    editor()->set_focused(element("Plinth left"));
    // The line edit is parented to the templates frame, which destroys it along with the frame.
    auto* edit = new QLineEdit(form->frame_templates);
    edit->setText("name");
    edit->show();
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Delete);
    EXPECT_TRUE(element("Plinth left"));

    // With the pointer elsewhere the key is the control's own.
    QCursor::setPos(form->frame_templates->mapToGlobal(form->frame_templates->rect().center()));
    // With no current item and the pointer away from the view, Delete deletes nothing, in the
    // library or in the program.
    library->setCurrentItem(nullptr);
    QTest::keyClick(library, Qt::Key_Delete);
    EXPECT_TRUE(element("Plinth left"));
}

// What a handler of the window throws is shown; the handler ends, the window and its editor go on.
TEST_F(MainForm, AnErrorInAnyHandlerIsShownAndTheWindowGoesOn) {
    show_window();
    // Questions that are not scripted get the UI's safe defaults, so no input waits for an answer.
    const auto ui = std::make_shared<rt::HeadlessUi>(rt::HeadlessUi::Unscripted::safe_defaults);
    rt::ScopedUi scoped_ui{ui};
    // The flag makes the listener throw only while a case's input runs. The event processing after
    // it still counts toward that case.
    bool failing = false;
    const auto listener = make_object<FrameEvents>();
    listener->on_program_changed = [&] {
        if (failing) throw Exception("A listener failed");
    };
    ConnectEventTarget(editor().get(), static_cast<IEditorCNC_events*>(listener.get()), "test");
    // Every property dialog throws, which covers both the Enter case and the double-click case.
    panel.dialogs->user = [](const ComPtr<IEntityCNC>&) { throw Exception("A dialog failed"); };
    QTreeView* tree = form->frame_tree->tree();
    QWidget* viewer = form->frame_viewer->viewer();
    const auto focused_node = [&] { return tree->visualRect(tree->currentIndex()).center(); };
    const struct {
        const char* what;
        const char* focused;
        std::function<void()> input;
        const char* message;
    } inputs[] = {
        {"Enter in the tree", "Plinth right", [&] { QTest::keyClick(tree, Qt::Key_Return); }, "A dialog failed"},
        {"a double click in the tree", "Plinth right",
         [&] { QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, focused_node()); }, "A dialog failed"},
        {"Delete in the tree", "Plinth right", [&] { QTest::keyClick(tree, Qt::Key_Delete); }, "A listener failed"},
        {"Delete in the view", "Plinth left", [&] { QTest::keyClick(viewer, Qt::Key_Delete); }, "A listener failed"},
        {"a check box", "Back groove",
         [&] { tree->model()->setData(tree->currentIndex(), Qt::Unchecked, Qt::CheckStateRole); }, "A listener failed"},
        {"a rename", "Back groove",
         [&] {
             QTest::keyClick(tree, Qt::Key_F2);
             QTest::keyClicks(QApplication::focusWidget(), "Groove");
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
         },
         "A listener failed"},
        {"a drop", "Hinge plate 102",
         [&] {
             // The point lies 3 pixels above the bottom of the viewport, below every node, so the
             // hinge is dropped at the end.
             const QPoint below_nodes(20, tree->viewport()->height() - 3);
             std::unique_ptr<QMimeData> data(tree->model()->mimeData({tree->currentIndex()}));
             QDragEnterEvent enter(below_nodes, Qt::MoveAction, data.get(), Qt::LeftButton, {});
             QApplication::sendEvent(tree->viewport(), &enter);
             QDropEvent drop(below_nodes, Qt::MoveAction, data.get(), Qt::LeftButton, {});
             QApplication::sendEvent(tree->viewport(), &drop);
         },
         "A listener failed"},
        {"a menu command", nullptr, [&] { form->action("edit_add_group")->trigger(); }, "A listener failed"},
    };
    for (const auto& i : inputs) {
        // The tree's current row follows the editor's focus, which the double click and the drop
        // then use.
        editor()->set_focused(i.focused ? element(i.focused) : nullptr);
        tree->scrollTo(tree->currentIndex());
        (i.what == std::string("Delete in the view") ? viewer : static_cast<QWidget*>(tree))->setFocus();
        const std::size_t shown = ui->records().size();
        failing = true;
        i.input();
        QCoreApplication::processEvents();  // a rename is stored once its editor has closed
        failing = false;
        // Each input shows exactly one message, and the window stays visible after it.
        ASSERT_EQ(ui->records().size(), shown + 1) << i.what;
        EXPECT_EQ(ui->records().back().text, i.message) << i.what;
        EXPECT_TRUE(form->isVisible()) << i.what;
    }
    EXPECT_FALSE(element("Plinth right")) << "the deletion was made before its listener failed";
    EXPECT_TRUE(element("Groove"));

    // The editor goes on: every update was closed.
    form->action("edit_add_group")->trigger();
    EXPECT_EQ(editor()->focused()->get_name(), "Group");
    EXPECT_EQ(tree->currentIndex(), form->frame_tree->model()->index_of(editor()->focused()));
    // The final add group succeeds without a message, so the number of messages still equals the
    // number of inputs.
    EXPECT_EQ(ui->records().size(), std::size(inputs));
    DisconnectEventTarget(editor().get(), static_cast<IEditorCNC_events*>(listener.get()));
}

TEST_F(MainForm, ThePopupOffersAddsAtThePointerOnlyOverTheView) {
    // An Enter event on the view shows the adds at the pointer and hides select-downward; on the
    // tree it is the other way round.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->frame_viewer->viewer(), &enter);
    EXPECT_TRUE(form->action("edit_add_drill_from_view")->isVisible());
    EXPECT_FALSE(form->action("edit_select_to_down")->isVisible());
    QApplication::sendEvent(form->frame_tree->tree(), &enter);
    EXPECT_FALSE(form->action("edit_add_drill_from_view")->isVisible());
    EXPECT_TRUE(form->action("edit_select_to_down")->isVisible());
}

TEST_F(MainForm, EveryActionHasItsPlaceAndTheExportMenuOneItemPerFormat) {
    // The count covers the actions named with the five menu prefixes. The Save button is labeled
    // "Close".
    EXPECT_EQ(form->findChildren<QAction*>(QRegularExpression("^(file|edit|view|options|help)_")).size(), 47);
    EXPECT_EQ(form->action("edit_undo")->shortcuts().size(), 2);
    EXPECT_EQ(form->BuSave->text(), "Close");

    RegisterExporter("tcn", make_object<CBaseExporter>());
    RegisterExporter("bmp", make_object<CBaseExporter>());
    // A new window is built because the export menu takes its formats from the exporters
    // registered before it is constructed. They are listed with BMP before TCN, although TCN was
    // registered first.
    TMainForm window;
    std::vector<std::string> items;
    for (QAction* item : window.file_export_item->actions()) items.push_back(item->text().toStdString());
    EXPECT_THAT(items, ::testing::ElementsAre("Export to BMP", "Export to TCN"));
    // Clearing the registry keeps these exporters out of later tests.
    release_exporter_registry();
}

// The layout file: written when a size changed, read back by the next window, fitted to the screen.
class WindowLayout : public MainForm {
protected:
    std::filesystem::path file() { return TDesktop::file_name(); }
    // Drags a splitter's handle by the offset, as the user does.
    static void drag(QWidget* handle, QPoint offset) {
        // Press, move and release on the handle itself, so the splitter handles the drag as it
        // would a user's.
        const QPoint from = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        QTest::mouseMove(handle, from + offset);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, from + offset);
    }
    void reopen() {
        form.reset();
        form = std::make_unique<TMainForm>();
        // The new window reads the layout file that the previous window wrote.
        open_part(*form, part(), query<INProject>(panel.project));
    }
};

TEST_F(WindowLayout, NothingIsWrittenUntilASizeChangesThenAllThreeAreKept) {
    show_window();
    EXPECT_EQ(form->frame_tree->width(), 300);
    EXPECT_EQ(form->frame_templates->width(), 300);
    EXPECT_EQ(form->frame_console->height(), 100);
    form->hide();
    // Showing and hiding without a change leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(file()));

    show_window();
    // Dragging handle 1 by -80 narrows the tree from 300 to 220. Hiding then writes all three
    // sizes, including the two that did not change.
    drag(form->splitter_sides->handle(1), QPoint(-80, 0));
    form->hide();
    rt::IniFile ini(file());
    EXPECT_EQ(ini.read_integer("dsk", "tree_width", 0), 220);
    EXPECT_EQ(ini.read_integer("dsk", "tree_width", 0), DesktopInstance().frame_tree_width());
    EXPECT_EQ(ini.read_integer("dsk", "templates_width", 0), 300);
    EXPECT_EQ(ini.read_integer("dsk", "console_height", 0), 100);

    reopen();
    show_window();
    EXPECT_EQ(form->frame_tree->width(), 220);
}

TEST_F(WindowLayout, AWindowThatIsNotMaximizedKeepsTheStoredSizesAndWritesNothing) {
    form->setWindowState(Qt::WindowNoState);
    // At 90% of the available screen the window is not maximized, and the stored sizes are still
    // applied.
    form->resize(form->screen()->availableGeometry().size() * 9 / 10);
    show_window();
    EXPECT_EQ(form->frame_tree->width(), 300);
    EXPECT_EQ(form->frame_templates->width(), 300);
    EXPECT_EQ(form->frame_console->height(), 100);
    // Too small for both frames: the window squeezes them, which is not the user's choice.
    form->resize(400, 300);
    form->hide();
    EXPECT_FALSE(std::filesystem::exists(file()));
}

TEST_F(WindowLayout, MissingKeysKeepTheirDefaultsAndWildSizesAreFitted) {
    std::filesystem::create_directories(file().parent_path());
    // Writes a tree width of -40, a console height of 100000, and no templates width.
    std::ofstream(file()) << "[dsk]\ntree_width=-40\nconsole_height=100000\n";
    TDesktop desktop;
    desktop.load();
    // Loading keeps the raw -40, while the missing templates width stays at its default of 300.
    // Fitting happens only when the window shows.
    EXPECT_EQ(desktop.frame_tree_width(), -40);
    EXPECT_EQ(desktop.frame_templates_width(), 300);
    show_window();
    // When shown, the tree gets at least 16 pixels, the console at most half the screen height,
    // and the view some height.
    EXPECT_GE(form->frame_tree->width(), 16);
    EXPECT_LE(form->frame_console->height(), form->screen()->availableGeometry().height() / 2);
    EXPECT_GT(form->frame_viewer->height(), 0);
}

TEST(FitToScreen, EveryFrameStaysVisibleAndTheViewKeepsAQuarter) {
    const struct {
        TDskData stored;
        TDskData fitted;
    } cases[] = {
        {{300, 300, 100}, {300, 300, 100}},
        {{-40, 0, -1}, {16, 16, 16}},
        {{5000, 300, 5000}, {957, 243, 600}},  // the sides share 1200 of 1600 in proportion
        {{900, 900, 100}, {600, 600, 100}},
    };
    for (const auto& c : cases) {
        // The screen here is 1600 by 1200. The two sides together get at most 1200 of the width,
        // leaving a quarter for the view, and the console gets at most 600, half the height.
        // Negative and zero sizes become 16.
        const TDskData f = fit_to_screen(c.stored, 1600, 1200);
        EXPECT_EQ(f.tree_width, c.fitted.tree_width) << c.stored.tree_width;
        EXPECT_EQ(f.templates_width, c.fitted.templates_width) << c.stored.tree_width;
        EXPECT_EQ(f.console_height, c.fitted.console_height) << c.stored.tree_width;
        EXPECT_LE(f.tree_width + f.templates_width, 1200);
    }
}

TEST(Desktop, AFileThatCannotBeWrittenIsLeftAloneWithoutAnError) {
    rt::testing::TempDir home;
    rt::testing::ScopedEnv variable("TARVIK_HOME", home.path().string());
    // The folders are set after `TARVIK_HOME` points to the temporary directory, so the layout
    // file lies inside it.
    set_program_folders();
    // A directory at the file's path makes `save` return false, and the test expects no error to
    // be raised.
    std::filesystem::create_directories(TDesktop::file_name());  // a folder where the file would go
    TDesktop desktop;
    desktop.set_frame_tree_width(200);
    EXPECT_FALSE(desktop.save());
    clear_program_folders();
}

}  // namespace
