// The path dialog against a real editor on the cabinet's left side: the cutting values it gives
// the path are those its members are cut with.
#include <QCheckBox>
#include <QLabel>

#include "cnc/dialogs/description_frame.h"
#include "cnc/model/path_interfaces.h"
#include "element_dialog_fixture.h"
#include "path_fixture.h"

namespace dialogs_test {
namespace {

using SetupGroupForm = ElementDialogTest;

// The path is made through before the dialog opens. The dialog then picks tool 303, a width
// formula, right correction, insert speed and the outline flag. The test checks that the stored
// path keeps the outline flag and insert speed, and that each of its three members carries the
// tool, the width and the correction. A member's own dialog then shows those three values
// disabled.
TEST_F(SetupGroupForm, ThePathsToolWidthAndCorrectionDriveItsMembers) {
    const ComPtr<ISetupGroupCNC> path = add_example_path(editor->cnc());
    path->set_through(true);
    editor->set_focused(path);
    // The callback runs against the dialog that edit_focused opens further down, so it must be
    // registered before that call.
    when_shown([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Parth group");
        // Depth, through, insert mode and feed speed are each member's.
        EXPECT_EQ(path->get_depth_expression(), "LPZ");
        for (const char* name : {"EdDepthExp", "CBThrough", "_LaDepth"})
            EXPECT_TRUE(child<QWidget>(w, name)->isHidden()) << name;
        for (const char* name : {"CbInsertMode", "EdFeedSpeedExp", "CBToolType"})
            EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
        // The item text is built by fill_tool_combo as identifier - dimension - name - comment.
        EXPECT_EQ(child<QComboBox>(w, "CBIdTool")->currentText(), "302 - 10 - Mill 10 - Spiral, two flutes");

        pick_item(child<QComboBox>(w, "CBIdTool"), "303");
        EXPECT_EQ(child<QLabel>(w, "LaToolName")->text(), "Mill 12");
        // The formula uses the tool's dimension. With tool 303, whose dimension is 12, it gives
        // 12+1 = 13, which is the value the label shows.
        type_into(child<QLineEdit>(w, "EdThicknessExp"), "_TOOL_DIMENSION_+1");
        EXPECT_EQ(child<QLabel>(w, "_LaThickness")->text(), "13");
        // corrRight is compared both as the stored correction and as the member dialog's combo
        // index, so the enum value matches the combo's item order.
        pick(child<QComboBox>(w, "CBCorrection"), corrRight);
        type_into(child<QLineEdit>(w, "EdInsertSpeedExp"), "3");
        click(w, "CBTreatAsOutline");

        // The description frame shows the help of whichever field has the focus; two fields are
        // checked in turn.
        auto* help = w->findChild<TDescriptionFrame*>("frame_description");
        child<QWidget>(w, "EdPointExp_X")->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(help->la_description->text(), "Group base point X.");
        child<QWidget>(w, "EdInsertSpeedExp")->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(help->la_description->text(), "penetration speed into the material");
        EXPECT_EQ(help->la_form_name->text(), "Path setup");
        click(w, "button_ok");
    });
    // edit_focused reports true after OK here, and false after the cancel at the end of the test.
    ASSERT_TRUE(editor->edit_focused());
    EXPECT_TRUE(ui->messages().empty());

    // The checks run on the element named "Recess" in what read_back returns, not on the path
    // object used for the edit.
    const ComPtr<IEntityCNC> recess = element(read_back(), "Recess");
    const auto stored = query<ISetupGroupCNC>(recess);
    EXPECT_TRUE(stored->get_treat_as_outline());
    EXPECT_EQ(stored->get_insertSpeedExp(), "3");
    // The path has exactly three members, and each one is checked for the tool, the width and the
    // correction chosen in the dialog.
    ASSERT_EQ(recess->get_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ComPtr<ISegmentCNC> member = query<ISegmentCNC>(recess->get_item(i));
        SCOPED_TRACE(member->get_name());
        EXPECT_EQ(member->get_tool().tool_idt, "303");
        EXPECT_EQ(member->get_thicknes(), 13);
        EXPECT_EQ(member->get_correction(), corrRight);
    }

    // A member shows them and cannot change them.
    focus("Recess end");
    // In a member's dialog, the path-driven fields are disabled but still show the path's tool,
    // width formula and correction.
    when_shown([](QWidget* w) {
        for (const char* name : {"CBIdTool", "EdThicknessExp", "CBCorrection"})
            EXPECT_FALSE(child<QWidget>(w, name)->isEnabled()) << name;
        EXPECT_EQ(child<QComboBox>(w, "CBIdTool")->currentText(), "303 - 12 - Mill 12 - Outline and rebates");
        EXPECT_EQ(child<QLineEdit>(w, "EdThicknessExp")->text(), "_TOOL_DIMENSION_+1");
        EXPECT_EQ(child<QComboBox>(w, "CBCorrection")->currentIndex(), corrRight);
        click(w, "button_cancel");
    });
    // Leaving with cancel makes edit_focused report false.
    EXPECT_FALSE(editor->edit_focused());
}

// With no tool chosen, OK keeps the dialog open even though a width is given. A malformed insert
// speed "2*" also keeps it open. Only tool 301 together with speed "2" confirms it. Each refusal
// adds one error message, in the order shown.
TEST_F(SetupGroupForm, APathWithoutAToolCannotBeConfirmedWhateverItsWidth) {
    when_shown([](QWidget* w) {
        type_into(child<QLineEdit>(w, "EdThicknessExp"), "5");
        click(w, "button_ok");
        EXPECT_TRUE(w->isVisible());
        pick_item(child<QComboBox>(w, "CBIdTool"), "301");
        // Narrower than the mill.
        auto* width = child<QLabel>(w, "_LaThickness");
        // The width 5 is smaller than the chosen mill, so the label marks the value with "!" and
        // turns red.
        EXPECT_EQ(width->text(), "! 5 !");
        EXPECT_EQ(width->palette().color(QPalette::WindowText), QColor(Qt::red));
        type_into(child<QLineEdit>(w, "EdInsertSpeedExp"), "2*");
        click(w, "button_ok");
        EXPECT_TRUE(w->isVisible());
        type_into(child<QLineEdit>(w, "EdInsertSpeedExp"), "2");
        click(w, "button_ok");
    });
    const ComPtr<ISetupGroupCNC> path = editor->add_setup_group();
    ASSERT_TRUE(path);
    EXPECT_EQ(ui->messages(), (std::vector<std::string>{"ERROR! \"Undefined\" - Wrong value!",
                                                        "ERROR! \"2*\" - Wrong value!"}));
    EXPECT_EQ(path->get_tool().tool_idt, "301");
}

}  // namespace
}  // namespace dialogs_test
