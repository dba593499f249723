// The model tree driven by mouse and keys: focus both ways, check boxes, renaming in place,
// drag and drop, the keys; each change one undo step and the tree rebuilt after its handler.
#include <gmock/gmock.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QHeaderView>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeView>

#include "cnc/view/tests/tree_program.h"
#include "cnc/view/tree_frame.h"
#include "cnc/view/tree_model.h"

namespace {

// Fixture that attaches a TTreeFrame to the TreeProgram's editor and shows it before any test
// runs. Its helpers find rows by element and send clicks, check-box clicks and drag events to the
// tree's viewport. Every position they compute comes from visualRect, so the rows must already be
// laid out.
class TreeFrame : public TreeProgram {
protected:
    TreeFrame() {
        // The editor is set before the frame is shown, so the first layout already holds the
        // program's rows.
        frame.set_editor(editor);
        frame.resize(500, 600);
        frame.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    // Detaches the editor in the destructor body, while both the frame member and the base
    // fixture's editor still exist. Members are destroyed only after this body runs.
    ~TreeFrame() override { frame.set_editor(nullptr); }

    // Fails the test with the element's name if the model has no row for it. Scrolling the row
    // into view makes visualRect, and the clicks built from it, land on that row.
    QModelIndex node(const ComPtr<IEntityCNC>& element) {
        const QModelIndex index = model->index_of(element);
        EXPECT_TRUE(index.isValid()) << element->get_name();
        tree->scrollTo(index);
        return index;
    }
    // The point is in viewport coordinates, the same frame the mouse events sent to the viewport
    // use.
    QPoint centre(const ComPtr<IEntityCNC>& element) { return tree->visualRect(node(element)).center(); }
    void click(const ComPtr<IEntityCNC>& element, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, centre(element));
    }
    // Asks the tree's own style where the check indicator of a row with a check box, text and icon
    // lies. The click then hits the box under any style, not at a fixed offset into the row.
    void click_check_box(const ComPtr<IEntityCNC>& element, Qt::KeyboardModifiers modifiers = {}) {
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.rect = tree->visualRect(node(element));
        option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay |
                          QStyleOptionViewItem::HasDecoration;
        option.decorationSize = tree->iconSize();
        const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, box.center());
    }
    // Lets the view finish its event; the tree rebuilds then.
    static void settle() {
        // processEvents runs queued work such as the rebuild. Deferred deletions are not run by
        // processEvents from here, so they are flushed explicitly. Otherwise a closed name editor
        // would still be found by findChild.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Null while no rename is open; the editor is found by its object name under the viewport.
    QLineEdit* name_editor() { return tree->viewport()->findChild<QLineEdit*>("tree_editor"); }
    // The focused node dragged over the element's node (nil: below every node) and dropped
    // there; whether the tree accepted it.
    bool drag_to(const ComPtr<IEntityCNC>& target, TDropMode mode) {
        // Default point: 20 px in and 3 px above the viewport's bottom edge. In the 600-px-high
        // frame that lies past the last row of this small program.
        QPoint at(20, tree->viewport()->height() - 3);
        if (target) {
            const QRect r = tree->visualRect(node(target));
            // Above and below aim 1 px inside the row's top or bottom edge; on_node aims at its
            // centre.
            at = QPoint(r.center().x(), mode == TDropMode::above   ? r.top() + 1
                                        : mode == TDropMode::below ? r.bottom() - 1
                                                                   : r.center().y());
        }
        // The payload is the model's own mime data for the current row, as a real drag would carry
        // it. The unique_ptr frees it after all three events have used it.
        std::unique_ptr<QMimeData> data(model->mimeData({tree->currentIndex()}));
        QDragEnterEvent enter(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &enter);
        // Enter, move and drop go straight to the viewport, one after the other, without a drag
        // loop. The answer returned is the move event's acceptance, given before the drop.
        QDragMoveEvent move(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &move);
        QDropEvent drop(at, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(tree->viewport(), &drop);
        settle();
        return move.isAccepted();
    }
    // Names of the parent's direct children in order, for comparison with ElementsAre.
    std::vector<std::string> names_in(const ComPtr<IEntityCNC>& parent) {
        std::vector<std::string> names;
        for (int i = 0; i < parent->get_count(); ++i) names.push_back(parent->get_item(i)->get_name());
        return names;
    }

    // Declared before tree and model because their initializers call frame. Members are
    // initialized in declaration order.
    TTreeFrame frame;
    QTreeView* tree = frame.tree();
    TTreeModel* model = frame.model();
};

TEST_F(TreeFrame, OneNodePerElementInTheProgramsOrderWithTheirState) {
    // Five top-level rows: Door, Handle, Groove, Saw, Loose, which puts Groove at row 2.
    ASSERT_EQ(model->rowCount(), 5);
    EXPECT_EQ(model->index(2, 0).data().toString().toStdString(), "Groove");
    // A series of 3 gives the screw two generated copies, shown as its two child rows.
    EXPECT_EQ(model->rowCount(node(screw)), 2);  // the series copies
    // Generated copies have no box and are maroon; the focused element is blue, an unexported one
    // pale, an element in error red whatever else holds.
    EXPECT_FALSE(model->flags(node(screw_copy(0))) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(node(screw_copy(0)).data(Qt::CheckStateRole).isValid());
    EXPECT_EQ(node(screw_copy(0)).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 0, 0));
    // Loose is exported, so its box reads Checked.
    EXPECT_EQ(node(loose).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_TRUE(node(handle).data(TTreeModel::bold_role).toBool());
    EXPECT_FALSE(node(loose).data(TTreeModel::bold_role).toBool());
    // Focusing Loose turns its text blue.
    editor->set_focused(loose);
    EXPECT_EQ(node(loose).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    saw->set_exportToCnc(false);
    EXPECT_EQ(node(saw).data(Qt::ForegroundRole).value<QColor>(), QColor(153, 153, 153));
    saw->set_exportToCnc(true);
    // An incomplete depth expression puts Saw in error. The red then shows even though the
    // previous step took the pale colour away first.
    saw->set_depth_expression("LPZ+");
    EXPECT_EQ(node(saw).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
}

// An edit that keeps every element in its place repaints the rows it has; one that adds an
// element builds them anew.
TEST_F(TreeFrame, AnEditKeepsTheRowsAndShowsTheNewTextsAnAddBuildsThemAnew) {
    // A persistent index survives repaints and layout changes but is invalidated by a model reset.
    // Its staying valid shows that the rename did not rebuild the rows.
    const QPersistentModelIndex row = node(loose);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    editor->change_program([&] {
        loose->set_name("Loose 2");
        return true;
    });
    EXPECT_EQ(resets.count(), 0);
    ASSERT_TRUE(row.isValid());
    EXPECT_TRUE(row.data().toString().contains("Loose 2"));

    // Adding an element changes what the rows stand for, so the model resets once and holds 6
    // rows.
    editor->change_program([&] {
        program()->add(program()->new_drill());
        return true;
    });
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(model->rowCount(), 6);
}

TEST_F(TreeFrame, RowsAreTallAndWideEnoughForTheirText) {
    // A 24 pt font and an 80-character name test row height, column width and the scroll range
    // against real font metrics.
    QFont large = tree->font();
    large.setPointSize(24);
    tree->setFont(large);
    loose->set_name(std::string(80, 'W'));
    // The relayout after the new font and text is let run before anything is measured.
    settle();
    const QFontMetrics metrics(large);
    const QString text = node(loose).data().toString();
    EXPECT_GE(tree->visualRect(node(loose)).height(), metrics.height());
    EXPECT_GE(tree->header()->sectionSize(0), metrics.horizontalAdvance(text));
    EXPECT_GT(tree->horizontalScrollBar()->maximum(), 0) << "the rest of the text is a scroll away";
}

TEST_F(TreeFrame, FocusGoesBothWays) {
    // A click on a row makes its element the editor's focus.
    click(loose);
    EXPECT_TRUE(same_entity(editor->focused(), loose));
    // Folding is the element's and survives a rebuild.
    tree->collapse(node(door));
    settle();
    EXPECT_FALSE(door->get_expanded());
    // fill_frame rebuilds every row; the row stays collapsed because the state is read back from
    // the element's expanded flag.
    frame.fill_frame();
    EXPECT_FALSE(tree->isExpanded(node(door)));
    // The editor's focus selects the node and unfolds its parents.
    editor->set_focused(hinge);
    settle();
    EXPECT_EQ(tree->currentIndex(), node(hinge));
    EXPECT_TRUE(tree->isExpanded(node(door)));
    // A press beside every node lets go of the focus.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, QPoint(20, tree->viewport()->height() - 3));
    EXPECT_FALSE(editor->focused());
    EXPECT_FALSE(tree->currentIndex().isValid());
}

TEST_F(TreeFrame, CheckBoxesSetTheExportFlagShiftTheWholeSubtreeOneUndoStepEach) {
    // Undo steps are counted from here on.
    start_history();
    const QModelIndex before = node(door);
    // A plain click unchecks Door alone; Hinge keeps its flag.
    click_check_box(door);
    EXPECT_FALSE(door->get_exportToCnc());
    EXPECT_TRUE(hinge->get_exportToCnc());
    // The node that was clicked lives until the view let go of it.
    EXPECT_EQ(model->index_of(door).internalPointer(), before.internalPointer());
    settle();
    // Refilled after it: the flag changed no element's place, so the row stays.
    EXPECT_EQ(model->index_of(door).internalPointer(), before.internalPointer());
    EXPECT_EQ(node(door).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);

    tree->expandAll();
    // Shift-clicks reach the whole subtree. The first checks Door again; the second unchecks Door,
    // Hinge and Inner. The undo count is one plain click plus two shift-clicks, which is 3.
    click_check_box(door, Qt::ShiftModifier);
    settle();
    EXPECT_TRUE(door->get_exportToCnc());
    click_check_box(door, Qt::ShiftModifier);
    settle();
    EXPECT_FALSE(door->get_exportToCnc());
    EXPECT_FALSE(hinge->get_exportToCnc());
    EXPECT_FALSE(inner->get_exportToCnc());
    EXPECT_EQ(undo_steps(), 3);
}

TEST_F(TreeFrame, RenameInPlaceIsOneUndoStepAndKeepsItsKeys) {
    start_history();
    click(loose);
    // F2 opens the name editor on the current row, Loose.
    QTest::keyClick(tree, Qt::Key_F2);
    QLineEdit* line = name_editor();
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "Loose");  // the name alone, without the values
    // Delete edits the name; it does not delete the element.
    line->setCursorPosition(0);
    // The key reaches the line edit and removes the first letter there. Loose stays among the
    // program's 5 elements.
    QTest::keyClick(line, Qt::Key_Delete);
    EXPECT_EQ(program()->get_count(), 5);
    line->selectAll();
    QTest::keyClicks(line, "Shelf pin");
    // Return commits the name; the row then shows the new name followed by the drill's values.
    QTest::keyClick(line, Qt::Key_Return);
    settle();
    EXPECT_EQ(loose->get_name(), "Shelf pin");
    EXPECT_THAT(node(loose).data().toString().toStdString(), ::testing::StartsWith("Shelf pin Ø"));
    EXPECT_TRUE(editor->undo_buffer()->modified());

    // An empty name leaves the kind word; the same name again changes nothing.
    frame.tree_newText(loose, "");
    settle();
    EXPECT_THAT(node(loose).data().toString().toStdString(), ::testing::StartsWith("drill Ø"));
    // The name is already empty, so this call adds no undo step.
    frame.tree_newText(loose, "");

    // The window's own handler takes the finished rename.
    std::string seen;
    // The hook receives the element and the finished text and forwards them to tree_newText, so
    // the rename still takes effect.
    frame.on_new_text = [&](const ComPtr<IEntityCNC>& element, const std::string& text) {
        seen = text;
        frame.tree_newText(element, text);
    };
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(name_editor());
    // The name is empty after the earlier rename, so the editor opens empty and typing yields
    // exactly "Pin".
    QTest::keyClicks(name_editor(), "Pin");
    QTest::keyClick(name_editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(seen, "Pin");
    EXPECT_EQ(loose->get_name(), "Pin");
    // Three steps: "Shelf pin", the empty name and "Pin"; the repeated empty name adds none.
    EXPECT_EQ(undo_steps(), 3);
}

TEST_F(TreeFrame, ANamePastedInPlaceIsOneLine) {
    click(loose);
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(name_editor());
    name_editor()->selectAll();
    // "\r\n" counts as one break. Each break or tab becomes one space, which gives "Shelf pin 2 "
    // with a trailing space from the final newline.
    QApplication::clipboard()->setText("Shelf\r\npin\t2\n");
    QTest::keyClick(name_editor(), Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(name_editor(), Qt::Key_Return);
    settle();
    EXPECT_EQ(loose->get_name(), "Shelf pin 2 ");
}

TEST_F(TreeFrame, AClickRenamesOnlyWhatTheUserOwnsF2Anything) {
    tree->expandAll();
    // Two clicks on the current row of a generated copy. Waiting past the double-click interval
    // gives any delayed rename time to start, and none does.
    click(screw_copy(0));
    click(screw_copy(0));
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(name_editor());
    // F2 opens a rename even on a generated copy; Escape closes it without a change.
    QTest::keyClick(tree, Qt::Key_F2);
    ASSERT_TRUE(name_editor());
    QTest::keyClick(name_editor(), Qt::Key_Escape);
    settle();

    // The same click pair on a user's element does open the editor.
    click(loose);
    click(loose);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_TRUE(name_editor());
}

TEST_F(TreeFrame, ADoubleClickOnTheFocusedNodeOpensItsDialogAndNoNameEditor) {
    bool editor_behind_dialog = false;
    // Runs while the dialog is shown. It waits past the double-click interval and records whether
    // a name editor came up behind the dialog.
    dialogs->user = [&](const ComPtr<IEntityCNC>&) {
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        editor_behind_dialog = name_editor();
    };
    click(loose);
    // The double click's first click falls on the focused node, which asks for a rename.
    click(loose);
    // The second press is delivered as a double click on the already focused row.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, centre(loose));
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, centre(loose));
    // Exactly one dialog, of the drill kind, is shown for the double click.
    EXPECT_THAT(dialogs->shown, ::testing::ElementsAre(EntityDialogKind::drill));
    EXPECT_FALSE(editor_behind_dialog);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_FALSE(name_editor());
}

TEST_F(TreeFrame, DragAndDropRegroupsAndReordersOneUndoStepEach) {
    start_history();
    click(loose);
    // A drop on Door appends Loose after Door's existing children. Focus and the current row
    // follow the moved element.
    EXPECT_TRUE(drag_to(door, TDropMode::on_node));
    EXPECT_THAT(names_in(door), ::testing::ElementsAre("Hinge", "Inner", "Loose"));
    EXPECT_TRUE(same_entity(editor->focused(), loose));
    EXPECT_EQ(tree->currentIndex(), node(loose));

    // Below the next sibling: the place it leaves is counted.
    tree->expandAll();
    click(l1);
    // l1 moves below l2. From l1,l2,l3 it leaves index 0, so the slot after l2 becomes index 1,
    // giving l2,l1,l3.
    EXPECT_TRUE(drag_to(l2, TDropMode::below));
    EXPECT_THAT(names_in(groove), ::testing::ElementsAre("l2", "l1", "l3"));

    // A path member never leaves its path.
    click(l1);
    // Neither empty space nor another group accepts a path member. Nothing moves and the undo
    // count stays at the two accepted drops.
    EXPECT_FALSE(drag_to(nullptr, TDropMode::nowhere));
    EXPECT_FALSE(drag_to(door, TDropMode::on_node));
    EXPECT_THAT(names_in(groove), ::testing::ElementsAre("l2", "l1", "l3"));
    EXPECT_EQ(undo_steps(), 2);
}

TEST_F(TreeFrame, DropRulesRefuseWhatWouldBreakTheProgram) {
    // An inherited drill added at the top level, for the row that refuses to move it.
    const ComPtr<IDrillCNC> inherited = drill(program(), {"1", "1", "0"}, "inherited");
    inherited->set_is_inherited(true);
    const struct {
        const char* what;
        ComPtr<IEntityCNC> source, target;
        TDropMode mode;
        bool allowed;
    } cases[] = {
        {"a drill into a group", loose, door, TDropMode::on_node, true},
        {"a drill onto empty space", hinge, nullptr, TDropMode::nowhere, true},
        {"a drill into a path", loose, groove, TDropMode::on_node, false},
        {"a drill into a drill", loose, hinge, TDropMode::on_node, false},
        {"into the group it is in", hinge, door, TDropMode::on_node, false},
        {"a group into its own subgroup", door, inner, TDropMode::on_node, false},
        {"a generated copy", screw_copy(0), door, TDropMode::on_node, false},
        {"onto a generated copy", loose, screw_copy(0), TDropMode::above, false},
        {"an inherited drill", inherited, door, TDropMode::on_node, false},
        {"a path member among its siblings", l3, l1, TDropMode::above, true},
        {"a path member out of its path", l3, saw, TDropMode::above, false},
        {"an element into a path by its member", loose, l1, TDropMode::above, false},
        {"a path member onto empty space", l1, nullptr, TDropMode::nowhere, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tree_drop_place(c.source, c.target, c.mode).has_value(), c.allowed) << c.what;

    const std::optional<TTreeDrop> above_saw = tree_drop_place(loose, saw, TDropMode::above);
    ASSERT_TRUE(above_saw);
    // Top level is Door 0, Handle 1, Groove 2, Saw 3, Loose 4, inherited 5. Loose leaves a place
    // after Saw, so above Saw stays index 3.
    EXPECT_EQ(above_saw->index, 3);
    const std::optional<TTreeDrop> below_door = tree_drop_place(loose, door, TDropMode::below);
    ASSERT_TRUE(below_door);
    // Below Door is the slot right after Door's index 0.
    EXPECT_EQ(below_door->index, 1);
}

TEST_F(TreeFrame, KeysOpenDeleteAndLeaveTheArrowsToDimensioning) {
    click(loose);
    // Return on a drill opens its dialog.
    QTest::keyClick(tree, Qt::Key_Return);
    EXPECT_THAT(dialogs->shown, ::testing::ElementsAre(EntityDialogKind::drill));

    tree->expandAll();
    click(screw_copy(1));
    // The delete key leaves a generated copy in place: the screw still has 2 copies.
    QTest::keyClick(tree, Qt::Key_Delete);  // generated: stays
    EXPECT_EQ(screw->get_count(), 2);
    click(loose);
    // Loose is removed from the program's 5 elements, and the model has no row for it any more.
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(program()->get_count(), 4);
    EXPECT_FALSE(model->index_of(loose).isValid());

    click(saw);
    // Up moves the focus to the row above Saw. With every row expanded, that row is Groove's third
    // line.
    QTest::keyClick(tree, Qt::Key_Up);
    EXPECT_TRUE(same_entity(editor->focused(), groove->get_item(2)));
    EXPECT_FALSE(frame.tree_keyDown(38));  // no dimension is being drawn
}

}  // namespace
