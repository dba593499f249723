// The dialogs of lines, arcs and Bézier curves, alone and as members of a path, against a real
// editor on the cabinet's left side.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "cnc/dialogs/arc_form.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/segment_parameters_frame.h"
#include "cnc/dialogs/setup_bezier_form.h"
#include "cnc/model/path_interfaces.h"
#include "element_dialog_fixture.h"
#include "path_fixture.h"

namespace dialogs_test {
namespace {

// Counts the program's change notifications reaching the editor's listeners.
class ChangeCounter : public TBaseEditFrame {
public:
    // Each notification raises the count by one, so a test can check how many separate changes
    // reached the editor's listeners.
    void program_changed(const ComPtr<IEditorCNC>&) override { ++changes; }
    int changes = 0;
};

class SegmentForms : public ElementDialogTest {
protected:
    template <class I>
    ComPtr<I> read(const std::string& name) {
        const ComPtr<I> found = query<I>(element(read_back(), name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // A path of three lines around a corner, the middle one focused.
    ComPtr<ISetupGroupCNC> three_line_path() {
        const ComPtr<ISetupGroupCNC> path = editor->cnc()->new_setup_group();
        path->set_name("Corner");
        path->set_tool(tools().GetToolFromIndex(8));
        path->move_to(editor->cnc());
        const char* names[] = {"First", "Middle", "Last"};
        const TPoint2DExp ends[] = {{"100", "0"}, {"100", "50"}, {"0", "50"}};
        for (int i = 0; i < 3; ++i) {
            const ComPtr<ILineCNC> line = continue_path_with_line(path);
            line->set_name(names[i]);
            line->set_pointEndExp(ends[i]);
        }
        return path;
    }
    // Produces the expressions as "xs;ys xe;ye", for example "30;LPY/2 30;LPY-30".
    static std::string points_of(ISegmentCNC& s) {
        const TPoint2DExp a = s.get_pointStartExp(), b = s.get_pointEndExp();
        return a.x + ";" + a.y + " " + b.x + ";" + b.y;
    }
};

TEST_F(SegmentForms, ALineCutAddedAloneIsStoredAsOneChangeAndEditedAgainAsOneUndoStep) {
    ChangeCounter counter;
    counter.set_editor(editor);
    // The count starts from zero after the counter is attached, so only notifications caused by
    // the dialog and the add are counted.
    counter.changes = 0;
    when_shown([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Cut");
        type_into(child<QLineEdit>(w, "EdXStartExp"), "30");
        type_into(child<QLineEdit>(w, "EdYStartExp"), "LPY/2");
        // The button copies the start X into the end X, so the end X reads "30" without being
        // typed.
        click(w, "BuXE_isXS");
        EXPECT_EQ(child<QLineEdit>(w, "EdXEndExp")->text(), "30");
        type_into(child<QLineEdit>(w, "EdYEndExp"), "LPY-30");
        // The label shows the evaluated end Y. It reads 530 for LPY-30, so the plate's LPY is 560
        // here.
        EXPECT_EQ(child<QLabel>(w, "_LaYe")->text(), "530");
        // A saw has an insert mode, a mill has none.
        pick(child<QComboBox>(w, "CBToolType"), 1);
        EXPECT_FALSE(child<QComboBox>(w, "CbInsertMode")->isEnabled());
        pick(child<QComboBox>(w, "CBToolType"), 0);
        pick_item(child<QComboBox>(w, "CBIdTool"), "201");
        EXPECT_EQ(child<QLabel>(w, "LaToolName")->text(), "Saw 4");
        EXPECT_TRUE(child<QComboBox>(w, "CbInsertMode")->isEnabled());
        pick(child<QComboBox>(w, "CbInsertMode"), imLength);
        pick(child<QComboBox>(w, "CBCorrection"), corrRight);
        type_into(child<QLineEdit>(w, "EdThicknessExp"), "2");
        EXPECT_EQ(child<QLabel>(w, "_LaThickness")->text(), "! 2 !");  // thinner than the saw
        // The button sets the thickness to the expression `_TOOL_DIMENSION_`, as the stored value
        // below confirms, so it shows the saw's width of 4.
        click(w, "BuToolDimension");
        EXPECT_EQ(child<QLabel>(w, "_LaThickness")->text(), "4");
        // Turning "through" on fills both depth fields with LPZ. The second click turns it off
        // again, so the explicit depths 5 and 7 are the ones stored and `get_through()` is false.
        click(w, "CBThrough");
        EXPECT_EQ(child<QLineEdit>(w, "EdDepthExp")->text(), "LPZ");
        EXPECT_EQ(child<QLineEdit>(w, "EdDepthEndExp")->text(), "LPZ");
        click(w, "CBThrough");
        type_into(child<QLineEdit>(w, "EdDepthExp"), "5");
        type_into(child<QLineEdit>(w, "EdDepthEndExp"), "7");
        EXPECT_EQ(child<QLabel>(w, "_LaDepthEnd")->text(), "7");
        type_into(child<QLineEdit>(w, "EdFeedSpeedExp"), "8");
        type_into(child<QLineEdit>(w, "edit_name"), "Shelf groove");
        EXPECT_EQ(counter.changes, 0);  // everything is written inside the editor's update
        press_at(child<QLineEdit>(w, "edit_name"), Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(editor->add_cut());
    EXPECT_TRUE(ui->messages().empty());
    // The whole addition, with all its fields, reaches the listeners as a single change.
    EXPECT_EQ(counter.changes, 1);
    // Detached while the local counter still exists, since the editor lives on in the fixture.
    counter.set_editor(nullptr);

    const ComPtr<ILineCNC> line = read<ILineCNC>("Shelf groove");
    ASSERT_TRUE(line);
    EXPECT_EQ(points_of(*line), "30;LPY/2 30;LPY-30");
    EXPECT_EQ(line->get_tool().tool_idt, "201");
    EXPECT_EQ(line->get_insertMode(), imLength);
    EXPECT_EQ(line->get_correction(), corrRight);
    EXPECT_EQ(line->get_thicknesExp(), "_TOOL_DIMENSION_");
    EXPECT_FALSE(line->get_through());
    EXPECT_EQ(line->get_depth_expression(), "5");
    EXPECT_EQ(line->get_depthEndExp(), "7");
    EXPECT_EQ(line->get_feedSpeedExp(), "8");

    // The program's XML right after the addition is the state that one undo of the next edit must
    // restore exactly.
    const std::string added = program_xml();
    when_shown([](QWidget* w) {
        type_into(child<QLineEdit>(w, "EdYEndExp"), "LPY-40");
        click(w, "button_ok");
    });
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_EQ(read<ILineCNC>("Shelf groove")->get_pointEndExp().y, "LPY-40");
    ASSERT_TRUE(editor->undo_buffer()->undo());
    EXPECT_TRUE(program_xml() == added);
}

TEST_F(SegmentForms, AnArcAndABezierCurveAloneKeepTheirCurve) {
    when_shown([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Arc");
        // The end follows from start, centre and angle.
        for (const char* name : {"EdXEndExp", "EdYEndExp", "BuXE_isXS", "BuYE_isYS", "CBToolType", "EdRadiusExp"})
            EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
        // The radius is recomputed from the start and the centre: moving the centre X to 100 makes
        // it 100. A half turn then puts the end across the centre from the start, at X 200 with Y
        // unchanged at 50.
        EXPECT_EQ(child<QLineEdit>(w, "EdRadiusExp")->text(), "50");
        type_into(child<QLineEdit>(w, "EdXCenterExp"), "100");
        EXPECT_EQ(child<QLineEdit>(w, "EdRadiusExp")->text(), "100");
        type_into(child<QLineEdit>(w, "EdAngleExp"), "180");
        EXPECT_EQ(child<QLineEdit>(w, "EdXEndExp")->text(), "200");
        EXPECT_EQ(child<QLineEdit>(w, "EdYEndExp")->text(), "50");
        pick_item(child<QComboBox>(w, "CBIdTool"), "302");
        type_into(child<QLineEdit>(w, "edit_name"), "Relief");
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->add_arc());
    when_shown([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Bezier");
        EXPECT_FALSE(child<QWidget>(w, "CBToolType")->isEnabled());
        type_into(child<QLineEdit>(w, "EdXP2Exp"), "120");
        type_into(child<QLineEdit>(w, "EdYP3Exp"), "LPY/4");
        // LPY/4 with LPY at 560 evaluates to 140.
        EXPECT_EQ(child<QLabel>(w, "_LaYp3")->text(), "140");
        pick_item(child<QComboBox>(w, "CBIdTool"), "301");
        type_into(child<QLineEdit>(w, "edit_name"), "Swing");
        click(w, "button_ok");
    });
    // Clears the focus, so the curve is added on its own and not placed relative to the arc just
    // added.
    editor->set_focused(nullptr);
    ASSERT_TRUE(editor->add_bezier());
    EXPECT_TRUE(ui->messages().empty());

    const ComPtr<IArcCNC> arc = read<IArcCNC>("Relief");
    ASSERT_TRUE(arc);
    EXPECT_EQ(arc->get_pointCenterExp().x, "100");
    EXPECT_EQ(arc->get_angleExp(), "180");
    EXPECT_EQ(arc->get_tool().tool_idt, "302");
    const ComPtr<IBezierCNC> curve = read<IBezierCNC>("Swing");
    ASSERT_TRUE(curve);
    EXPECT_EQ(curve->get_P2Exp().x, "120");
    EXPECT_EQ(curve->get_P3Exp().y, "LPY/4");
}

TEST_F(SegmentForms, APathBuiltThroughItsDialogsCutsWithThePathsToolWidthAndCorrection) {
    when_shown([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Parth group");
        pick_item(child<QComboBox>(w, "CBIdTool"), "302");
        pick(child<QComboBox>(w, "CBCorrection"), corrLeft);
        // The path's width follows its tool: Mill 10 plus 2 gives the 12 that every member shows
        // and stores.
        type_into(child<QLineEdit>(w, "EdThicknessExp"), "_TOOL_DIMENSION_+2");
        type_into(child<QLineEdit>(w, "edit_name"), "Slot");
        click(w, "button_ok");
    });
    const ComPtr<ISetupGroupCNC> path = editor->add_setup_group();
    ASSERT_TRUE(path);

    // What the path owns cannot be changed in a member.
    const auto expect_owned_by_path = [](QWidget* w) {
        for (const char* name : {"EdThicknessExp", "BuToolDimension", "CBCorrection", "CbInsertMode", "CBIdTool",
                                 "BuIdTool", "CBToolType", "EdInsertSpeedExp"})
            EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
        EXPECT_EQ(child<QLineEdit>(w, "EdThicknessExp")->text(), "_TOOL_DIMENSION_+2");
        EXPECT_EQ(child<QLabel>(w, "_LaThickness")->text(), "12");
        EXPECT_EQ(child<QComboBox>(w, "CBCorrection")->currentIndex(), corrLeft);
    };
    when_shown([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Path line");
        expect_owned_by_path(w);
        // While its dialog is open, the new member already carries the path's tool.
        EXPECT_EQ(query<ILeafCNC>(editor->focused())->get_tool().tool_idt, "302");
        type_into(child<QLineEdit>(w, "EdXEndExp"), "150");
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->add_cut(path));
    when_shown([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Path arc");
        expect_owned_by_path(w);
        // After a line the start can be moved (and moves the line's end).
        EXPECT_TRUE(child<QLineEdit>(w, "EdXStartExp")->isEnabled());
        // The arc's start comes from the end of the line before it, X 150.
        EXPECT_EQ(child<QLineEdit>(w, "EdXStartExp")->text(), "150");
        type_into(child<QLineEdit>(w, "EdAngleExp"), "-90");
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->add_arc(path));
    when_shown([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Path bezier");
        expect_owned_by_path(w);
        // After an arc it starts where the arc ends.
        EXPECT_FALSE(child<QLineEdit>(w, "EdXStartExp")->isEnabled());
        // Item 1 of the path is the arc, because the line is item 0.
        const TPoint2DExp arc_end = query<ISegmentCNC>(path->get_item(1))->get_pointEndExp();
        EXPECT_EQ(child<QLineEdit>(w, "EdXStartExp")->text().toStdString(), arc_end.x);
        EXPECT_EQ(child<QLineEdit>(w, "EdYStartExp")->text().toStdString(), arc_end.y);
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->add_bezier(path));
    EXPECT_TRUE(ui->messages().empty());

    const ComPtr<IEntityCNC> slot = element(read_back(), "Slot");
    // The path should hold the line, the arc and the curve. Each of them should carry the path's
    // tool, width and correction, and each from the second on should start where the one before it
    // ends.
    ASSERT_EQ(slot->get_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ComPtr<ISegmentCNC> member = query<ISegmentCNC>(slot->get_item(i));
        SCOPED_TRACE(member->get_name());
        EXPECT_EQ(member->get_tool().tool_idt, "302");
        EXPECT_EQ(member->get_thicknes(), 12);
        EXPECT_EQ(member->get_correction(), corrLeft);
        if (i > 0) {
            const float2 end_before = query<ISegmentCNC>(slot->get_item(i - 1))->get_pointEnd();
            EXPECT_EQ(member->get_pointStart(), end_before);
        }
    }
}

TEST_F(SegmentForms, EditingAPathMemberMovesOnlyTheJoinedPointsAndCancelPutsThePathBack) {
    three_line_path();
    focus("Middle");  // which opens the path in the tree
    editor->undo_buffer()->snapshot(true);
    const std::string before = program_xml();
    const auto first = query<ISegmentCNC>(element(editor->cnc(), "First"));
    const auto last = query<ISegmentCNC>(element(editor->cnc(), "Last"));
    const std::string first_depth = first->get_depth_expression();
    // Changes apply while the dialog is open. Start X 110 moves First's end, and end Y 60 moves
    // Last's start. Depth and feed speed stay on Middle only, as the checks on First and Last
    // show.
    when_shown([&](QWidget* w) {
        type_into(child<QLineEdit>(w, "EdXStartExp"), "110");
        type_into(child<QLineEdit>(w, "EdYEndExp"), "60");
        type_into(child<QLineEdit>(w, "EdDepthExp"), "9");
        type_into(child<QLineEdit>(w, "EdFeedSpeedExp"), "4");
        EXPECT_EQ(points_of(*first), "0;0 110;0");
        EXPECT_EQ(points_of(*last), "100;60 0;50");
        EXPECT_EQ(first->get_depth_expression(), first_depth);
        EXPECT_EQ(last->get_depth_expression(), "");
        EXPECT_EQ(first->get_feedSpeedExp(), "");
        click(w, "button_cancel");
    });
    // Cancel reports the edit as not done and restores the program byte for byte.
    EXPECT_FALSE(editor->edit_focused());
    EXPECT_TRUE(program_xml() == before);

    when_shown([](QWidget* w) {
        type_into(child<QLineEdit>(w, "EdXStartExp"), "120");
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->edit_focused());
    EXPECT_EQ(element(editor->cnc(), "First")->get_name(), "First");
    // Confirming keeps First as the same named element and moves only its end X, to 120.
    EXPECT_EQ(query<ISegmentCNC>(element(editor->cnc(), "First"))->get_pointEndExp().x, "120");
    // The confirmed edit is a single undo step back to the state before it.
    ASSERT_TRUE(editor->undo_buffer()->undo());
    EXPECT_TRUE(program_xml() == before);
}

// Whatever is done in a segment dialog, Cancel leaves the program as it was, for a new element
// too.
TEST_F(SegmentForms, CancelLeavesTheProgramByteIdentical) {
    add_example_path(editor->cnc())->set_expanded(true);  // as focusing a member leaves it
    const std::string before = program_xml();
    // Types "1" into every enabled field, toggles both check boxes and switches the tool type
    // where that is allowed, then cancels. This is as much change as a dialog can take before
    // Cancel.
    const auto type_everywhere = [](QWidget* w) {
        for (QLineEdit* edit : w->findChildren<QLineEdit*>())
            if (edit->isEnabled()) type_into(edit, "1");
        for (const char* name : {"CBThrough", "CBGlueEndX"}) click(w, name);
        if (auto* tool_type = child<QComboBox>(w, "CBToolType"); tool_type->isEnabled()) pick(tool_type, 1);
        click(w, "button_cancel");
    };
    // Each case names the element to focus, or none for an element added on its own, and the call
    // that opens the dialog and returns whether it was confirmed.
    const struct {
        const char* what;
        const char* focused;
        std::function<bool(CEditor&)> open;
    } cases[] = {
        {"a line edited", "Back groove", [](CEditor& e) { return e.edit_focused(); }},
        {"an arc added", nullptr, [](CEditor& e) { return bool(e.add_arc()); }},
        {"a Bézier curve added", nullptr, [](CEditor& e) { return bool(e.add_bezier()); }},
        {"a path line edited", "Recess front", [](CEditor& e) { return e.edit_focused(); }},
        {"a path arc edited", "Recess end", [](CEditor& e) { return e.edit_focused(); }},
        {"a path Bézier curve edited", "Recess back", [](CEditor& e) { return e.edit_focused(); }},
        {"a line added to the path", "Recess back", [](CEditor& e) { return bool(e.add_cut(e.focused())); }},
        {"the path edited", "Recess", [](CEditor& e) { return e.edit_focused(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // With no focus, `add_arc` and `add_bezier` create the element on its own.
        if (c.focused)
            focus(c.focused);
        else
            editor->set_focused(nullptr);
        when_shown(type_everywhere);
        EXPECT_FALSE(c.open(*editor));
        EXPECT_TRUE(program_xml() == before);
    }
    // Across all eight cancelled dialogs, nothing was left for undo.
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
}

// OK with a value that does not evaluate keeps the dialog open and names the value.
TEST_F(SegmentForms, OkNamesTheWrongValue) {
    add_example_path(editor->cnc());
    const struct {
        const char* what;
        const char* focused;
        std::function<void(QWidget*)> type;
        std::string message;  // empty: OK closes
        // The control expected to hold the focus after the refusal; null skips that check.
        const char* named = nullptr;
    } cases[] = {
        {"the centre of an arc in a path", "Recess end",
         [](QWidget* w) { type_into(child<QLineEdit>(w, "EdXCenterExp"), "abc"); }, "ERROR! \"abc\" - Wrong value!",
         "EdXCenterExp"},
        {"a control point of a Bézier curve in a path", "Recess back",
         [](QWidget* w) {
             type_into(child<QLineEdit>(w, "EdXP2Exp"), "x+");
             type_into(child<QLineEdit>(w, "EdYP3Exp"), "y+");
         },
         "ERROR! \"y+\" - Wrong value!", "EdYP3Exp"},
        {"start and feed speed: the later test wins", "Back groove",
         [](QWidget* w) {
             type_into(child<QLineEdit>(w, "EdXStartExp"), "abc");
             type_into(child<QLineEdit>(w, "EdFeedSpeedExp"), "8*");
         },
         "ERROR! \"8*\" - Wrong value!", "EdFeedSpeedExp"},
        {"the first member of a path has no depth", "Recess front",
         [](QWidget* w) {
             type_into(child<QLineEdit>(w, "EdDepthExp"), "6");
             // Typing and then deleting leaves the depth empty. The first member of a path has no
             // earlier depth to go on from, so the empty value is refused.
             QTest::keyClick(child<QLineEdit>(w, "EdDepthExp"), Qt::Key_Backspace);
         },
         "ERROR! \"\" - Wrong value!", "EdDepthExp"},
        {"a later member goes on at the depth before it", "Recess back",
         [](QWidget* w) { EXPECT_EQ(child<QLineEdit>(w, "EdDepthExp")->text(), ""); }, ""},
        {"a line made a milling cut has no tool", "Back groove",
         [](QWidget* w) { pick(child<QComboBox>(w, "CBToolType"), 1); },  // the list drops down
         "ERROR! \"Undefined\" - Wrong value!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focus(c.focused);
        const std::size_t shown = ui->messages().size();
        std::string focused_after;
        when_shown([&](QWidget* w) {
            c.type(w);
            click(w, "button_ok");
            // When OK closed the dialog there is nothing left to cancel or to look at.
            if (!w->isVisible()) return;
            focused_after = QApplication::focusWidget()->objectName().toStdString();
            click(w, "button_cancel");
        });
        // The edit counts as done exactly when the case expects no message.
        EXPECT_EQ(editor->edit_focused(), c.message.empty());
        if (c.message.empty()) continue;
        ASSERT_EQ(ui->messages().size(), shown + 1);
        EXPECT_EQ(ui->messages().back(), c.message);
        if (c.named) {
            EXPECT_EQ(focused_after, c.named);
        }
    }
}

TEST_F(SegmentForms, AMemberAfterAnElementThatIsNoSegmentStartsOnItsOwn) {
    const ComPtr<ISetupGroupCNC> path = editor->cnc()->new_setup_group();
    path->set_tool(tools().GetToolFromIndex(8));
    path->move_to(editor->cnc());
    // A helper element placed in the path before the line, so the line follows something that is
    // no segment.
    editor->cnc()->new_helper()->move_to(path);
    const ComPtr<ILineCNC> line = continue_path_with_line(path);
    line->set_name("After the helper");
    editor->set_focused(line);
    when_shown([&](QWidget* w) {
        // With no segment before it, the line's start is its own and can be edited.
        EXPECT_TRUE(child<QLineEdit>(w, "EdXStartExp")->isEnabled());
        type_into(child<QLineEdit>(w, "EdXStartExp"), "7");
        click(w, "button_ok");
    });
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_EQ(query<ISegmentCNC>(element(editor->cnc(), "After the helper"))->get_pointStartExp().x, "7");

    // The frame of a segment shows nothing for another kind of element.
    focus("Front pins");
    // A segment frame attached while a non-segment element has the focus leaves its fields empty.
    TSegmentParametersFrame frame;
    frame.set_editor(editor);
    EXPECT_EQ(frame.start_x.edit->text(), "");
    // Detached before the frame, a local, is destroyed.
    frame.set_editor(nullptr);
}

TEST_F(SegmentForms, TheHelpFollowsTheFocus) {
    add_example_path(editor->cnc());
    // Shows the form and waits until it is the active window, so that focus changes take effect.
    // Each control is then focused in turn and the help text is compared, spaces included, before
    // the form's title is checked.
    const auto walk = [](TBaseEditForm& form, const char* title,
                         std::initializer_list<std::pair<const char*, const char*>> steps) {
        form.show();
        QApplication::setActiveWindow(&form);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        auto* help = form.findChild<TDescriptionFrame*>("frame_description");
        for (const auto& [control, description] : steps) {
            child<QWidget>(&form, control)->setFocus(Qt::OtherFocusReason);
            EXPECT_EQ(help->la_description->text(), description) << control;
        }
        EXPECT_EQ(help->la_form_name->text(), title);
        form.hide();
    };
    const ComPtr<IArcCNC> arc = editor->cnc()->new_arc();
    TSerie serie;
    // An active series with a quantity, length, distance and angle gives the arc repetition
    // values, which the walk then reaches through the quantity field.
    serie.active = serie.priorQuant = true;
    serie.quantityExp = "2";
    serie.lengthExp = "20";
    serie.distanceExp = "10";
    serie.angleExp = "0";
    arc->set_serie(serie);
    arc->move_to(editor->cnc());
    editor->set_focused(arc);
    {
        TArcForm form;
        form.set_editor(editor);
        walk(form, "Arc",
             {{"EdXStartExp", "Arc start point X"},
              {"EdXCenterExp", "Arc center X     "},
              {"EdAngleExp", "Arc angle        "},
              {"EdDepthEndExp", "Cut depth end"},
              {"EdQuantityExp", "The number of repetitions of cuts"},
              {"edit_name", "Name"}});
    }
    // The Bézier form opens on this curve, a member of the example path.
    focus("Recess back");
    TSetupBezierForm form;
    form.set_editor(editor);
    walk(form, "Bezier",
         {{"EdXP2Exp", "Bezier P2 X"}, {"EdYEndExp", "Bezier end point Y"}, {"EdFeedSpeedExp", "Feed speed"}});
}

}  // namespace
}  // namespace dialogs_test
