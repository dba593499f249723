// The frames every element dialog shares, attached to a real editor on the cabinet's left side.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

#include "cnc/dialogs/attachment_frame.h"
#include "cnc/dialogs/series_frame.h"
#include "cnc/dialogs/side_frame.h"
#include "cnc/dialogs/work_cnc_frame.h"
#include "cnc/model/work_interfaces.h"
#include "element_dialog_fixture.h"

namespace dialogs_test {
namespace {

// Holds the four shared frames unattached. attach connects each frame to the fixture's editor, and
// tests call it after focusing an element; TearDown detaches all four.
class WorkFrames : public ElementDialogTest {
protected:
    void TearDown() override {
        // Each frame is detached before the base teardown runs, so none of them keeps the editor
        // after that point.
        for (TBaseEditFrame* frame : std::initializer_list<TBaseEditFrame*>{&side, &attachment, &series, &work})
            frame->set_editor(nullptr);
        ElementDialogTest::TearDown();
    }
    void attach() {
        for (TBaseEditFrame* frame : std::initializer_list<TBaseEditFrame*>{&side, &attachment, &series, &work})
            frame->set_editor(editor);
    }

    TSideFrame side;
    TAttachmentFrame attachment;
    TSeriesFrame series;
    TWorkCNCFrame work;
};

TEST_F(WorkFrames, MovingOntoAnEdgeTakesTheCornerAlong) {
    // Each case sets a side and corner, clicks the target side's button, and expects the corner
    // the element ends up with. For example, from Side0 with aRB, moving to Side1 gives aLB. The
    // last case shows that aLB on Side0 stays aLB on Side1.
    const struct {
        TSide from;
        TCorner corner;
        TSide to;
        TCorner after;
    } cases[] = {
        {Side0, aRB, Side1, aLB}, {Side0, aRT, Side1, aLT}, {Side0, aLT, Side2, aLB}, {Side0, aRT, Side2, aRB},
        {Side0, aLB, Side3, aRB}, {Side0, aLT, Side3, aRT}, {Side0, aLB, Side4, aLT}, {Side0, aRB, Side4, aRT},
        {Side0, aRT, Side5, aRT}, {Side5, aLT, Side0, aLT}, {Side0, aLB, Side1, aLB},
    };
    // focus returns the entity; its working side and corner are read and set through ILeafCNC.
    const ComPtr<ILeafCNC> drill = query<ILeafCNC>(focus("Front pins"));
    attach();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "/" << c.corner << " -> " << c.to);
        drill->set_workingSide(c.from);
        drill->set_workingCorner(c.corner);
        // The side frame's buttons are indexed by TSide, so SbSide[c.to] is the button for the
        // target side.
        side.SbSide[c.to]->click();
        EXPECT_EQ(drill->get_workingSide(), c.to);
        EXPECT_EQ(drill->get_workingCorner(), c.after);
    }
}

// Side0 and Side5 allow all four corners, while Side1 to Side4 each allow two. The list per side
// gives the corner buttons that must be enabled after update_frame.
TEST_F(WorkFrames, OnlyTheCornersOfTheFaceCanBeChosen) {
    const ComPtr<ILeafCNC> drill = query<ILeafCNC>(focus("Front pins"));
    attach();
    const struct {
        TSide side;
        std::vector<QToolButton*> usable;
    } cases[] = {
        {Side0, {attachment.SbLB, attachment.SbRB, attachment.SbRT, attachment.SbLT}},
        {Side1, {attachment.SbLB, attachment.SbLT}},
        {Side2, {attachment.SbLB, attachment.SbRB}},
        {Side3, {attachment.SbRB, attachment.SbRT}},
        {Side4, {attachment.SbRT, attachment.SbLT}},
        {Side5, {attachment.SbLB, attachment.SbRB, attachment.SbRT, attachment.SbLT}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.side);
        drill->set_workingSide(c.side);
        attachment.update_frame();
        // A button must be enabled exactly when it appears once in that side's list.
        for (QToolButton* b : {attachment.SbLB, attachment.SbRB, attachment.SbRT, attachment.SbLT})
            EXPECT_EQ(b->isEnabled(), std::count(c.usable.begin(), c.usable.end(), b) == 1) << b->objectName().toStdString();
    }
    drill->set_workingSide(Side0);
    attachment.update_frame();
    // After returning to Side0, clicking a corner stores it on the element and leaves that button
    // checked.
    attachment.SbRT->click();
    EXPECT_EQ(drill->get_workingCorner(), aRT);
    EXPECT_TRUE(attachment.SbRT->isChecked());
}

// The series stays parametric: the value the user does not give follows as a formula.
TEST_F(WorkFrames, TheSeriesLinksQuantityLengthAndDistanceByFormulas) {
    const ComPtr<IEntityCNC> drill = focus("Plinth left");
    attach();
    // Switching the series on gives quantity 1, length 100, distance 32 and angle 0, with the
    // length as the given value, so the quantity field is disabled.
    series.CbSerieOnOff->click();
    TSerie s = drill->get_serie();
    EXPECT_TRUE(s.active);
    EXPECT_EQ(std::vector<std::string>({s.quantityExp, s.lengthExp, s.distanceExp, s.angleExp}),
              std::vector<std::string>({"1", "100", "32", "0"}));
    EXPECT_FALSE(series.quantity.edit->isEnabled());  // the length is given

    type_into(series.length.edit, "200");
    // With the length given, the quantity is stored as (length)/(distance). After the distance
    // becomes 50 this is (200)/(50), and its value label shows 4.
    EXPECT_EQ(drill->get_serie().quantityExp, "(200)/(32)");
    type_into(series.distance.edit, "50");
    s = drill->get_serie();
    EXPECT_EQ(s.quantityExp, "(200)/(50)");
    EXPECT_EQ(s.lengthExp, "200");
    EXPECT_EQ(series.quantity.value->text(), "4");

    // The radio button makes the quantity the given value. The length then follows as
    // (distance)*(quantity): first (50)*(5), then (32)*(5), shown as 160.
    series.RbQuantityChech->click();
    EXPECT_TRUE(series.quantity.edit->isEnabled());
    EXPECT_FALSE(series.length.edit->isEnabled());
    type_into(series.quantity.edit, "5");
    EXPECT_EQ(drill->get_serie().lengthExp, "(50)*(5)");
    type_into(series.distance.edit, "32");
    s = drill->get_serie();
    EXPECT_EQ(s.lengthExp, "(32)*(5)");
    EXPECT_EQ(s.quantityExp, "5");
    EXPECT_EQ(series.length.value->text(), "160");
}

TEST_F(WorkFrames, TheWorkFrameShowsAndStoresTheCommonValues) {
    const ComPtr<IEntityCNC> drill = focus("Plinth left");
    attach();
    EXPECT_EQ(work.edit_name->text(), "Plinth left");
    EXPECT_FALSE(work.checkbox_force_inherited->isHidden());
    // An active expression of "0" marks the work inactive, which the indicator's tooltip shows.
    type_into(work.edit_active_exp, "0");
    EXPECT_EQ(drill->get_active_exp(), "0");
    EXPECT_EQ(work.ImageTruFal->toolTip(), "Inactive");
    type_into(work.edit_active_exp, "");
    QTest::keyClick(work.edit_active_exp, Qt::Key_Backspace);
    EXPECT_EQ(drill->get_active_exp(), "");
    EXPECT_EQ(work.ImageTruFal->toolTip(), "Active");
    // The force-inherited flag belongs to ILeafCNC, so it is read back through that interface.
    work.checkbox_force_inherited->click();
    EXPECT_TRUE(query<ILeafCNC>(drill)->get_force_inherited());
    work.checkbox_export->click();
    // The export flag follows the checkbox whatever state the checkbox started in.
    EXPECT_EQ(drill->get_exportToCnc(), work.checkbox_export->isChecked());

    // Focusing another element updates the frames without calling attach again.
    focus("Shelf pins");  // a group has no force-inherited flag
    EXPECT_TRUE(work.checkbox_force_inherited->isHidden());
    EXPECT_EQ(work.edit_name->text(), "Shelf pins");
}

}  // namespace
}  // namespace dialogs_test
