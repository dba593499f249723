// The group and helper point dialogs against a real editor on the cabinet's left side.
#include <QLabel>
#include <QPushButton>

#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/helper_form.h"
#include "cnc/model/work_interfaces.h"
#include "element_dialog_fixture.h"

namespace dialogs_test {
namespace {

using GroupHelperForm = ElementDialogTest;

// Each keystroke in X writes the group's offset at once. A trailing "+" does not evaluate: its
// label reads NAN and OK is refused with one error message. Typing "5" then makes the value valid,
// and Ctrl+Return accepts the dialog.
TEST_F(GroupHelperForm, AGroupsOffsetIsStoredAtEveryKeystrokeAndKeptByOk) {
    const ComPtr<IEntityCNC> group = focus("Shelf pins");
    const std::string stored = group->get_offset_exp().x;
    when_shown([&](QWidget* w) {
        EXPECT_FALSE(child<QLineEdit>(w, "EdPointExp_Z")->isEnabled());
        auto* x = child<QLineEdit>(w, "EdPointExp_X");
        EXPECT_EQ(x->text().toStdString(), stored);
        x->setFocus();
        QTest::keyClick(x, Qt::Key_End);
        QTest::keyClicks(x, "+");
        EXPECT_EQ(group->get_offset_exp().x, stored + "+");
        EXPECT_EQ(child<QLabel>(w, "_LaX")->text(), "NAN");
        click(w, "button_ok");  // refused: the offset does not evaluate
        EXPECT_TRUE(w->isVisible());
        QTest::keyClick(x, Qt::Key_End);
        QTest::keyClicks(x, "5");
        type_into(child<QLineEdit>(w, "EdPointExp_Y"), "LPY-37");
        // Enter stores the text again but does not fill the frame anew.
        TPoint3DExp moved = group->get_offset_exp();
        moved.y = "LPY-40";
        group->set_offset_exp(moved);
        press_at(x, Qt::Key_Return);
        EXPECT_EQ(group->get_offset_exp().x, stored + "+5");
        EXPECT_EQ(child<QLineEdit>(w, "EdPointExp_Y")->text(), "LPY-37");
        // Ctrl+Return accepts the dialog, since edit_focused then reports true.
        press_at(x, Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(editor->edit_focused());
    // Only the refused OK produced a message, and it quotes the failing expression.
    EXPECT_EQ(ui->messages(), std::vector<std::string>{"ERROR! \"" + stored + "+\" - Wrong value!"});
    const TPoint3DExp offset = element(read_back(), "Shelf pins")->get_offset_exp();
    EXPECT_EQ(offset.x, stored + "+5");
    EXPECT_EQ(offset.y, "LPY-40");
    // A single undo step brings back the X offset from before the dialog.
    ASSERT_TRUE(editor->undo_buffer()->undo());
    EXPECT_EQ(element(editor->cnc(), "Shelf pins")->get_offset_exp().x, stored);
}

// Choosing a side resets the helper's point. Side1 disables X and hides its label, and sets z to
// "LPZ/2". Side0 enables X, disables Z and sets z to "LPZ". Clicking the side the helper is
// already on resets X to "0" as well.
TEST_F(GroupHelperForm, AHelperFollowsItsFaceAndEveryCoordinateMustEvaluate) {
    when_shown([this](QWidget* w) {
        const ComPtr<IHelperCNC> helper = query<IHelperCNC>(editor->focused());
        click(w, "SbSide1");
        EXPECT_FALSE(child<QLineEdit>(w, "EdPointExp_X")->isEnabled());
        EXPECT_TRUE(child<QLabel>(w, "_LaX")->isHidden());
        EXPECT_EQ(helper->get_point_expression().z, "LPZ/2");
        click(w, "SbSide0");
        EXPECT_TRUE(child<QLineEdit>(w, "EdPointExp_X")->isEnabled());
        EXPECT_FALSE(child<QLineEdit>(w, "EdPointExp_Z")->isEnabled());
        EXPECT_EQ(helper->get_point_expression().z, "LPZ");
        type_into(child<QLineEdit>(w, "EdPointExp_X"), "LPX/2");
        click(w, "SbSide0");  // the side it is on: back to that side's start too
        EXPECT_EQ(helper->get_point_expression().x, "0");

        // The height the top face fixes does not evaluate: it is named, after the X before it.
        helper->set_point_expression({"0", "0", "x+"});
        // Now both X ("abc") and the fixed Z ("x+") fail. The single message quotes only "x+".
        type_into(child<QLineEdit>(w, "EdPointExp_X"), "abc");
        child<QPushButton>(w, "button_ok")->click();
        EXPECT_TRUE(w->isVisible());
        helper->set_point_expression({"abc", "0", "LPZ"});
        type_into(child<QLineEdit>(w, "EdPointExp_X"), "LPX/2");
        // Its position has the drilling's help.
        auto* help = w->findChild<TDescriptionFrame*>();
        EXPECT_EQ(help->la_form_name->text(), "Drill");
        EXPECT_EQ(help->la_description->text(), "Drill point X.");
        type_into(child<QLineEdit>(w, "edit_name"), "Centre");
        child<QPushButton>(w, "button_ok")->click();
    });
    // add_helper opens the dialog for a new helper, and the handler registered above runs while it
    // is shown.
    ASSERT_TRUE(editor->add_helper());
    EXPECT_EQ(ui->messages(), std::vector<std::string>{"ERROR! \"x+\" - Wrong value!"});
    const ComPtr<IHelperCNC> centre = query<IHelperCNC>(element(read_back(), "Centre"));
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->get_point_expression().x, "LPX/2");
    EXPECT_EQ(centre->get_side(), Side0);
}

}  // namespace
}  // namespace dialogs_test
