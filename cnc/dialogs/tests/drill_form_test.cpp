// The drill dialog against a real editor on the cabinet's left side: what the user does in its
// frames goes into the drilling, OK keeps it as one undo step, Cancel keeps nothing.
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "cnc/config/tools.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/drill_form.h"
#include "cnc/dialogs/drill_frame.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/tools_form.h"
#include "cnc/model/work_interfaces.h"
#include "element_dialog_fixture.h"

namespace dialogs_test {
namespace {

class DrillForm : public ElementDialogTest {
protected:
    // Selects the named element and returns it as a drilling, or null if it is not one.
    ComPtr<IDrillCNC> focus_drill(const std::string& name) { return query<IDrillCNC>(focus(name)); }
    // Compares the three coordinate expressions as strings, not as evaluated numbers.
    static void expect_point(const TPoint3DExp& p, const char* x, const char* y, const char* z) {
        EXPECT_EQ(p.x, x);
        EXPECT_EQ(p.y, y);
        EXPECT_EQ(p.z, z);
    }
};

// The driver is queued before add_drill, which opens the dialog for a new drilling at a point in
// the front view.
TEST_F(DrillForm, ADrillAddedAndEditedThroughItsFramesIsReadBackFromTheXml) {
    when_shown([](QWidget* w) {
        click(w, "SbSide3");  // the right edge: the corner moves onto it, the position to the edge
        // On side 3, X is fixed by the edge, so its edit is disabled; the corner jumps to RB, and
        // LT cannot be picked.
        EXPECT_FALSE(child<QLineEdit>(w, "EdPointExp_X")->isEnabled());
        EXPECT_TRUE(child<QAbstractButton>(w, "SbRB")->isChecked());
        EXPECT_FALSE(child<QAbstractButton>(w, "SbLT")->isEnabled());
        click(w, "SbRT");
        type_into(child<QLineEdit>(w, "EdPointExp_Y"), "LPY/2");
        type_into(child<QLineEdit>(w, "EdPointExp_Z"), "9");
        type_into(child<QLineEdit>(w, "EdDepthExp"), "25");
        // Index 3 of the tool list.
        pick(child<QComboBox>(w, "CBIdTool"), 3);  // "103 - 10 - Drill 10 - Connector holes"
        EXPECT_EQ(child<QLabel>(w, "LaToolName")->text(), "Drill 10");
        // This button puts the tool's own size into the diameter, stored below as the expression
        // _TOOL_DIMENSION_.
        click(w, "BuToolDimension");
        EXPECT_EQ(child<QLabel>(w, "_LaDiameter")->text(), "10");
        click(w, "CbSerieOnOff");
        click(w, "RbQuantityChech");
        type_into(child<QLineEdit>(w, "EdQuantityExp"), "4");
        // With quantity checked, the length is rebuilt from the quantity, here as (32)*(4).
        EXPECT_EQ(child<QLineEdit>(w, "EdLengthExp")->text(), "(32)*(4)");
        type_into(child<QLineEdit>(w, "edit_name"), "Connector");
        // Ctrl+Return on the name edit accepts the dialog, as the read-back below shows.
        press_at(child<QLineEdit>(w, "edit_name"), Qt::Key_Return, Qt::ControlModifier);
    });
    ASSERT_TRUE(editor->add_drill(vFront, make_float3(100.4, 50.6, 0)));
    // Accepting raised no message box.
    EXPECT_TRUE(ui->messages().empty());

    // The drilling is looked up by name in the program re-read from its XML, so these checks cover
    // what was saved, not just the live object.
    const ComPtr<IDrillCNC> d = query<IDrillCNC>(element(read_back(), "Connector"));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->get_side(), Side3);
    EXPECT_EQ(d->get_cornerIN(), aRT);
    // X reads "0" because side 3 fixed it.
    expect_point(d->get_point_expression(), "0", "LPY/2", "9");
    EXPECT_EQ(d->get_depth_expression(), "25");
    EXPECT_EQ(d->get_diameter_expression(), "_TOOL_DIMENSION_");
    EXPECT_EQ(d->get_tool().tool_idt, "103");
    // Into an edge: slow then fast, never through.
    EXPECT_EQ(d->get_speed_immersion(), siSF);
    EXPECT_FALSE(d->get_through());
    const TSerie s = d->get_serie();
    EXPECT_TRUE(s.active);
    EXPECT_EQ(s.quantityExp, "4");
    EXPECT_EQ(s.lengthExp, "(32)*(4)");
    EXPECT_EQ(s.angleExp, "0");
}

TEST_F(DrillForm, CancelAfterEditsLeavesTheProgramByteIdentical) {
    const auto edit_everything = [](QWidget* w) {
        click(w, "SbSide0");
        click(w, "SbLT");
        type_into(child<QLineEdit>(w, "EdDepthExp"), "40");
        click(w, "CBThrough");
        pick(child<QComboBox>(w, "CBIdTool"), 4);
        click(w, "CbSerieOnOff");
        type_into(child<QLineEdit>(w, "EdLengthExp"), "300");
        type_into(child<QLineEdit>(w, "edit_comment"), "changed");
        click(w, "checkbox_export");
        click(w, "button_cancel");
    };
    // Opening it already applies the edge rules to "Plinth left" (immersion SF).
    focus("Plinth left");
    // The snapshot is taken after focus and before the dialog opens, so any change from opening it
    // is part of the baseline.
    const std::string before = program_xml();
    when_shown(edit_everything);
    EXPECT_FALSE(editor->edit_focused());
    EXPECT_EQ(program_xml(), before);

    // With nothing focused, add_drill opens the dialog for a new drilling; Cancel makes it return
    // false, adds nothing and leaves no undo step.
    editor->set_focused(nullptr);
    when_shown(edit_everything);
    EXPECT_FALSE(editor->add_drill());
    EXPECT_EQ(program_xml(), before);
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
}

TEST_F(DrillForm, EachOkIsOneUndoStep) {
    focus("Plinth left");
    std::vector<std::string> states{program_xml()};
    // Two OKs with different values give two distinct states to walk back through.
    for (const char* depth : {"31", "32"}) {
        when_shown([depth](QWidget* w) {
            type_into(child<QLineEdit>(w, "EdDepthExp"), depth);
            type_into(child<QLineEdit>(w, "EdPointExp_Y"), QString("LPY/2+") + depth);
            click(w, "button_ok");
        });
        EXPECT_TRUE(editor->edit_focused());
        states.push_back(program_xml());
    }
    EXPECT_NE(states[1], states[0]);
    // Undoing twice must return to states[1] and then states[0]; after that there is nothing left
    // to undo.
    for (int i = 1; i >= 0; --i) {
        ASSERT_TRUE(editor->undo_buffer()->undo());
        EXPECT_EQ(program_xml(), states[i]);
    }
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
}

// A name pasted from a text with line breaks stays one line: a machine file keeps it in one.
TEST_F(DrillForm, APastedNameOrCommentIsOneLine) {
    focus("Plinth left");
    when_shown([](QWidget* w) {
        for (const char* field : {"edit_name", "edit_comment"}) {
            // The pasted text has a CR-LF pair, a tab, quotes, the XML special characters and a
            // trailing newline.
            QApplication::clipboard()->setText("Hinge\r\nplate/../x\t\"q\"<&>\n");
            auto* edit = child<QLineEdit>(w, field);
            edit->setFocus(Qt::OtherFocusReason);
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        }
        click(w, "button_ok");
    });
    EXPECT_TRUE(editor->edit_focused());
    // Each line break and the tab become one space, the CR-LF pair counting as one:
    // "Hinge\r\nplate/../x\t..." reads "Hinge plate/../x ...". The trailing newline turns into a
    // trailing space, while the quotes and <&> survive the XML round trip unchanged.
    const ComPtr<IEntityCNC> drill = element(read_back(), "Hinge plate/../x \"q\"<&> ");
    ASSERT_TRUE(drill);
    EXPECT_EQ(drill->get_comment(), "Hinge plate/../x \"q\"<&> ");
}

TEST_F(DrillForm, EverySideClickResetsThePositionAndOffTheTopFaceTheSeriesAngle) {
    const ComPtr<IDrillCNC> drill = focus_drill("Front pins");
    // The drilling starts away from its side's start point and with a series angle of 45, so the
    // resets below are visible.
    drill->set_side(Side5);
    drill->set_point_expression({"10", "LPY/3", "0"});
    const auto set_angle = [&drill](const char* angle) {
        TSerie s = drill->get_serie();
        s.angleExp = angle;
        drill->set_serie(s);
    };
    set_angle("45");
    when_shown([&](QWidget* w) {
        click(w, "SbSide5");  // the side it is on: back to that side's start all the same
        expect_point(drill->get_point_expression(), "0", "0", "0");
        EXPECT_EQ(drill->get_serie().angleExp, "0");
        EXPECT_TRUE(child<QLineEdit>(w, "EdAngleExp")->isEnabled());
        set_angle("30");
        click(w, "SbSide0");  // the top face keeps the angle
        // The start on the top face sits at Z = LPZ.
        expect_point(drill->get_point_expression(), "0", "0", "LPZ");
        EXPECT_EQ(drill->get_serie().angleExp, "30");
        click(w, "SbSide2");  // along an edge a series has no angle
        EXPECT_EQ(drill->get_serie().angleExp, "0");
        EXPECT_FALSE(child<QLineEdit>(w, "EdAngleExp")->isEnabled());
        // On side 2 the start sits at Z = LPZ/2.
        expect_point(drill->get_point_expression(), "0", "0", "LPZ/2");
        click(w, "button_cancel");
    });
    EXPECT_FALSE(editor->edit_focused());
}

// A side or corner no button stands for (a model built in memory, an older file) presses none;
// a click puts the drilling back on a real side.
TEST_F(DrillForm, ASideOrCornerOutOfRangeOpensWithNoButtonPressed) {
    const ComPtr<IDrillCNC> drill = focus_drill("Front pins");
    // The casts force values outside both enums.
    drill->set_side(static_cast<TSide>(7));
    drill->set_workingCorner(static_cast<TCorner>(9));
    when_shown([&](QWidget* w) {
        for (const char* button : {"SbSide0", "SbSide5", "SbLB", "SbLT"})
            EXPECT_FALSE(child<QAbstractButton>(w, button)->isChecked()) << button;
        click(w, "SbSide0");
        EXPECT_EQ(drill->get_side(), Side0);
        EXPECT_TRUE(child<QAbstractButton>(w, "SbSide0")->isChecked());
        click(w, "SbRT");
        EXPECT_EQ(drill->get_workingCorner(), aRT);
        click(w, "button_ok");
    });
    EXPECT_TRUE(editor->edit_focused());
}

// What opening the dialog does to a drilling, by its face, depth and through flag.
TEST_F(DrillForm, OpeningAppliesTheImmersionRulesOfTheFace) {
    // Each case gives a drilling's face, depth and through flag, and what opening the dialog must
    // leave: the immersion, the through flag, whether the immersion combo can be used, and which
    // position edit the face fixes.
    const struct {
        TSide side;
        const char* depth;
        bool through;
        TSpeedImmersion speed_after;
        bool through_after;
        bool immersion_usable;
        const char* fixed_edit;
    } cases[] = {
        {Side2, "10", true, siSF, false, false, "EdPointExp_Y"},  // into an edge
        {Side2, "-5", false, siFF, false, true, "EdPointExp_Y"},  // out of it: nothing forced
        {Side0, "19", true, siSFS, true, false, "EdPointExp_Z"},  // through the board
        {Side0, "12", false, siFF, false, true, "EdPointExp_Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fixed_edit) + " " + c.depth);
        const ComPtr<IDrillCNC> drill = focus_drill("Front pins");
        drill->set_side(c.side);
        drill->set_depth_expression(c.depth);
        drill->set_through(c.through);
        // Each case starts at FF, so any other immersion afterwards was set by opening the form.
        drill->set_speed_immersion(siFF);
        TDrillForm form;
        // Building the form and calling set_editor applies the rules without the window ever being
        // shown.
        form.set_editor(editor);
        EXPECT_EQ(drill->get_speed_immersion(), c.speed_after);
        EXPECT_EQ(drill->get_through(), c.through_after);
        EXPECT_EQ(form.frame_drill->CBSpeedImmersion->isEnabled(), c.immersion_usable);
        // The combo's index is compared with the enum value, so the combo's order must follow
        // TSpeedImmersion.
        EXPECT_EQ(form.frame_drill->CBSpeedImmersion->currentIndex(), c.speed_after);
        EXPECT_FALSE(child<QLineEdit>(&form, c.fixed_edit)->isEnabled());
    }
}

TEST_F(DrillForm, ThroughAndImmersionFollowEachOther) {
    const ComPtr<IDrillCNC> drill = focus_drill("Front pins");
    TDrillForm form;
    drill->set_speed_immersion(siFF);
    form.set_editor(editor);
    QCheckBox* through = form.frame_drill->CBThrough;
    // Turning through on sets the immersion to SFS.
    through->click();
    EXPECT_TRUE(drill->get_through());
    EXPECT_EQ(drill->get_speed_immersion(), siSFS);
    drill->set_speed_immersion(siFFF);
    // refill makes the frame show FFF, which was set on the model directly, before through is
    // turned off again; the immersion then becomes SF.
    form.frame_drill->refill();
    through->click();
    EXPECT_FALSE(drill->get_through());
    EXPECT_EQ(drill->get_speed_immersion(), siSF);

    // Picking FFF in the combo turns through back on, in the model and on the checkbox.
    pick(form.frame_drill->CBSpeedImmersion, siFFF);
    EXPECT_TRUE(drill->get_through());
    EXPECT_TRUE(through->isChecked());
    drill->set_depth_expression("-3");  // nothing forces the immersion of a drilling not into the board
    // Once the depth is negative, picking si0 still turns through off.
    pick(form.frame_drill->CBSpeedImmersion, si0);
    EXPECT_FALSE(drill->get_through());
}

// A diameter below the tool's size is marked, whichever decimal separator the tool table uses.
TEST_F(DrillForm, ADiameterBelowTheToolSizeIsMarked) {
    const struct {
        const char* tool_size;
        const char* diameter;
        const char* shown;
    } cases[] = {{"8.5", "6", "! 6 !"}, {"8,5", "6", "! 6 !"}, {"5", "6", "6"}, {"abc", "6", "6"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tool_size);
        // Before each form is built, the tool at index 1 is stored back with the case's size.
        TTool tool = tools().GetToolFromIndex(1);
        tool.tool_dimension = c.tool_size;
        tools().Store(tool);
        const ComPtr<IDrillCNC> drill = focus_drill("Front pins");
        drill->set_diameter_expression(c.diameter);
        TDrillForm form;
        form.set_editor(editor);
        QLabel* value = form.frame_drill->diameter.value;
        EXPECT_EQ(value->text(), c.shown);
        // The text is red exactly when it is wrapped in '!' marks.
        EXPECT_EQ(value->palette().color(QPalette::WindowText) == QColor(Qt::red), c.shown[0] == '!');
    }
}

// OK with a value that does not evaluate (or a series the model would not make) keeps the
// dialog open and names the value.
TEST_F(DrillForm, OkNamesTheWrongValue) {
    // Each case types wrong values into a dialog on "Front pins" and gives the one message OK must
    // raise.
    const struct {
        const char* what;
        std::function<void(QWidget*)> type;
        std::string message;
    } cases[] = {
        {"diameter and depth: the later test wins",
         [](QWidget* w) {
             type_into(child<QLineEdit>(w, "EdDiameterExp"), "abc");
             type_into(child<QLineEdit>(w, "EdDepthExp"), "x+");
         },
         "ERROR! \"x+\" - Wrong value!"},
        {"more pieces than a series makes",
         [](QWidget* w) {
             click(w, "RbQuantityChech");
             type_into(child<QLineEdit>(w, "EdQuantityExp"), "20000");
         },
         "ERROR! \"20000\" - Wrong value!\nA series has at most 10001 pieces."},
        {"a length the quantity follows from",
         [](QWidget* w) { type_into(child<QLineEdit>(w, "EdLengthExp"), "12*"); },
         "ERROR! \"12*\" - Wrong value!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        focus("Front pins");
        // The count is taken first, so each case checks that exactly one new message appeared.
        const std::size_t shown = ui->messages().size();
        bool stayed = false;
        when_shown([&](QWidget* w) {
            c.type(w);
            click(w, "button_ok");
            // Visibility is read right after OK, before Cancel closes the window.
            stayed = w->isVisible();
            click(w, "button_cancel");
        });
        EXPECT_FALSE(editor->edit_focused());
        EXPECT_TRUE(stayed);
        ASSERT_EQ(ui->messages().size(), shown + 1);
        EXPECT_EQ(ui->messages().back(), c.message);
    }
}

TEST_F(DrillForm, TheHelpFollowsTheFocus) {
    focus("Front pins");
    TDrillForm form;
    form.set_editor(editor);
    form.show();
    QApplication::setActiveWindow(&form);
    // The form must be active for the focus changes below to reach the help frame.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    TDescriptionFrame* help = form.DescriptionFrame1;
    const std::pair<const char*, const char*> steps[] = {
        {"EdDepthExp", "Drill depth"},
        {"SbSide3", "Side 3"},
        {"edit_active_exp", "Activate parameter"},
        {"EdDistanceExp", "Distance between repetitions"},
        {"CBSpeedImmersion", "Drill speed immersion"},
    };
    for (const auto& [control, description] : steps) {
        child<QWidget>(&form, control)->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(help->la_description->text(), description) << control;
    }
    EXPECT_EQ(help->la_form_name->text(), "Drill");
    // Four line breaks make five lines.
    EXPECT_EQ(help->la_legend->text().count('\n'), 4);  // the immersion's five lines
    child<QWidget>(&form, "EdDepthExp")->setFocus(Qt::OtherFocusReason);
    // Tab from the depth edit lands on the control whose help is "Drill through".
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(help->la_description->text(), "Drill through");
    child<QWidget>(&form, "EdLengthExp")->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(help->la_description->text(), "The length at which the drilling will be repeated");
    form.hide();
}

// A control without a help key of its own (OK, the scroll area) and the corner buttons show the
// help of a side; the dialog opens on its first value, and clicks on the side and corner buttons
// leave the focus there, so the help never describes a side the drilling is not on.
TEST_F(DrillForm, OpensOnItsOwnSideAndItsHelpDescribesNoOtherSide) {
    // Each drilling is paired with the side button that must be checked when its dialog opens.
    const std::pair<const char*, const char*> drillings[] = {{"Plinth left", "SbSide1"}, {"Plinth right", "SbSide3"}};
    for (const auto& [name, side] : drillings) {
        SCOPED_TRACE(name);
        focus(name);
        when_shown([side](QWidget* w) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(w));
            auto* help = child<TDescriptionFrame>(w, "DescriptionFrame1");
            EXPECT_TRUE(child<QAbstractButton>(w, side)->isChecked());
            // The dialog opens with the focus on the name edit.
            EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(w, "edit_name"));
            EXPECT_EQ(help->la_description->text(), "Name");
            for (const char* button : {"SbSide0", "SbLB"}) {
                // A real mouse click, not a programmatic one, so the focus behaviour of an actual
                // click is what gets tested.
                QTest::mouseClick(child<QWidget>(w, button), Qt::LeftButton);
                EXPECT_EQ(help->la_description->text(), "Name") << button;
            }
            child<QAbstractButton>(w, "button_cancel")->click();
        });
        EXPECT_FALSE(editor->edit_focused());
    }
}

// The inner driver is queued from within the outer one, just before BuIdTool opens the tool table
// as a second modal window.
TEST_F(DrillForm, TheToolButtonPicksADrillInTheToolTable) {
    focus("Front pins");
    when_shown([this](QWidget* w) {
        when_shown([](QWidget* table_window) {
            auto* grid = child<QTableWidget>(table_window, "string_grid");
            EXPECT_EQ(grid->rowCount(), 6);  // "no tool" and the five drills
            grid->setFocus(Qt::OtherFocusReason);
            // Starting at row 1, three Down presses reach row 4, whose first column must read 104.
            grid->setCurrentCell(1, 0);
            for (int i = 0; i < 3; ++i) QTest::keyClick(grid, Qt::Key_Down);
            EXPECT_EQ(grid->item(grid->currentRow(), 0)->text(), "104");
            click(table_window, "button_ok");
        });
        click(w, "BuIdTool");
        EXPECT_EQ(query<IDrillCNC>(editor->focused())->get_tool().tool_idt, "104");
        EXPECT_EQ(child<QComboBox>(w, "CBIdTool")->currentText(), "104 - 15 - Drill 15 - Cam lock housing");
        // After a tool is picked, the focus moves on to the diameter edit.
        EXPECT_EQ(w->focusWidget(), child<QWidget>(w, "EdDiameterExp"));
        click(w, "button_ok");
    });
    EXPECT_TRUE(editor->edit_focused());
    // ModalUi records each modal window's name in the order they were shown.
    EXPECT_EQ(ui->windows, (std::vector<std::string>{"TDrillForm", "TToolsForm"}));
}

}  // namespace
}  // namespace dialogs_test
