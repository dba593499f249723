// Interactive dimensioning driven through the viewer with synthetic pointer events in the front
// view: drawing, moving and deleting dimensions, checked in the program's stored dimensions.
#include <pugixml.hpp>

#include <QLineEdit>

#include <string>
#include <vector>

#include "cnc/model/dimension_geometry.h"
#include "cnc/model/program_tree.h"
#include "cnc/storage/cnc_xml_io.h"
#include "cnc/view/dimension_commands.h"
#include "cnc/view/dimension_stan.h"
#include "cnc/view/tests/viewer_on_panel.h"

namespace {

class Dimensioning : public ViewerOnPanel {
protected:
    Dimensioning() {
        a = line("a", point2d_exp("100", "100"), point2d_exp("200", "100"));
        b = line("b", point2d_exp("400", "200"), point2d_exp("500", "200"));
        hole = add(panel.program()->new_drill(), "hole", panel.program());
        hole->set_point_expression(point3d_exp("300", "400", "LPZ"));
        hole->set_tool(tools().GetToolFromIndex(3));
        hole->set_depth_expression("12");
        hole->set_diameter_expression("10");
        show();
        kept = stored();
    }
    ~Dimensioning() override {
        GetConfig()->set_dimensioning_mode_X(false);
        GetConfig()->set_dimensioning_mode_Y(false);
    }

    ComPtr<ILineCNC> line(const std::string& name, const TPoint2DExp& s, const TPoint2DExp& e) {
        const ComPtr<ILineCNC> l = add(panel.program()->new_line(), name, panel.program());
        l->set_tool(tools().GetToolFromIndex(7));
        l->set_depth_expression("5");
        l->set_pointStartExp(s);
        l->set_pointEndExp(e);
        return l;
    }

    // The program's dimensions as stored: "H" or "V", then each end as "name:contact" when it is
    // bound (the board is "plate") and "free" when it holds a point.
    std::vector<std::string> stored() {
        pugi::xml_document doc;
        doc.load_string(cnc_to_xml_text(panel.program()).c_str());
        std::vector<std::string> result;
        const auto end = [&](pugi::xml_node tie) {
            const std::string id = tie.child_value("entity_id");
            if (id.empty()) return std::string("free");
            const ComPtr<IEntityCNC> e = id == "plate" ? nullptr : find_entity_by_id(panel.program(), id);
            return (e ? e->get_name() : id) + ":" + tie.child_value("contact");
        };
        for (pugi::xml_node d : doc.child("cnc").child("dimensions").children("dimension"))
            result.push_back(std::string(d.child_value("horizontal") == std::string("true") ? "H " : "V ") +
                             end(d.child("tie_start")) + " " + end(d.child("tie_koniec")));
        return result;
    }
    // What was stored before the test, with the given dimensions after it.
    std::vector<std::string> kept_and(std::initializer_list<std::string> added) {
        std::vector<std::string> all = kept;
        all.insert(all.end(), added);
        return all;
    }
    ComPtr<IDimensionCNC> last() {
        const ComPtr<IDimensionsCNC> list = panel.program()->get_dimensions();
        return list->get_item(list->get_count() - 1);
    }
    ComPtr<IDimensionCNC> current() { return dimension_state()->dim_current(); }
    // The value the dimension shows.
    static double measured(IDimensionCNC& d) {
        const TDimensionPoints p = dimension_points(d);
        return d.get_horizontal() ? std::fabs(p.B.x - p.A.x) : std::fabs(p.B.y - p.A.y);
    }
    // Undo and redo give the program new dimension objects: the window puts the state at rest.
    int undo_steps_then_reset() {
        const int steps = undo_steps();
        reset_dimensioning();
        return steps;
    }
    const scene::Polyline& snap_line() { return frame.view_scene().snap_dimension_line; }

    ComPtr<ILineCNC> a, b;
    ComPtr<IDrillCNC> hole;
    std::vector<std::string> kept;
};

TEST_F(Dimensioning, ModeXDrawsAHorizontalDimensionBetweenSnapPointsInOneUndoStep) {
    toggle_dimensioning_mode_X();
    move_to(at(100, 100));
    EXPECT_TRUE(snap_line().visible);
    EXPECT_NEAR(snap_line().position.x, 0.1, 1e-9);

    drag(at(100, 100), at(500, 200));
    EXPECT_EQ(stored(), kept_and({"H a:1 b:2"}));
    EXPECT_TRUE(same_dimension(current(), last()));
    EXPECT_DOUBLE_EQ(measured(*last()), 400);
    EXPECT_EQ(undo_steps_then_reset(), 1);
}

TEST_F(Dimensioning, TheModesExcludeEachOtherAndASwitchLetsTheCurrentDimensionGo) {
    const ComPtr<IConfigCNC> config = GetConfig();
    toggle_dimensioning_mode_Y();
    toggle_dimensioning_mode_X();
    EXPECT_TRUE(config->get_dimensioning_mode_X());
    EXPECT_FALSE(config->get_dimensioning_mode_Y());
    drag(at(100, 100), at(500, 200));
    EXPECT_TRUE(current());
    // Over a snap target with a mode on, the arrow keys choose rims and are not the tree's.
    EXPECT_TRUE(dimensioning_wants_arrow_keys());

    toggle_dimensioning_mode_X();
    EXPECT_FALSE(config->get_dimensioning_mode_X());
    EXPECT_FALSE(config->get_dimensioning_mode_Y());
    EXPECT_FALSE(current());
    EXPECT_FALSE(dimensioning_wants_arrow_keys());
}

TEST_F(Dimensioning, ModeYSnapsToTheLongEdgesAndDrawsAVerticalDimension) {
    toggle_dimensioning_mode_Y();
    // The edge x = 0 counts for horizontal dimensions only.
    move_to(at(0, 250));
    EXPECT_FALSE(snap_line().visible);
    drag(at(0, 250), at(300, 400));
    EXPECT_EQ(stored(), kept);

    move_to(at(300, 400));
    EXPECT_TRUE(snap_line().visible);
    EXPECT_NEAR(snap_line().position.y, 0.4, 1e-9);
    drag(at(300, 400), at(300, 560));
    EXPECT_EQ(stored(), kept_and({"V hole:7 plate:9"}));
    EXPECT_DOUBLE_EQ(measured(*last()), 160);
    EXPECT_EQ(undo_steps_then_reset(), 1);
}

TEST_F(Dimensioning, AnArrowKeyHeldPicksTheRimOfADrillingAndMirroringExchangesTheBoardEnds) {
    toggle_dimensioning_mode_X();
    // Held wherever the key went: the model tree keeps the focus while the user works in the view.
    QLineEdit elsewhere;
    QTest::keyPress(&elsewhere, Qt::Key_Left);
    drag(at(300, 400), at(500, 200));
    QTest::keyRelease(&elsewhere, Qt::Key_Left);
    EXPECT_EQ(stored(), kept_and({"H hole:1 b:2"}));
    EXPECT_DOUBLE_EQ(measured(*last()), 205);  // from the hole's left rim

    // On a mirrored part the edge x = 0 is the board's end.
    part_mirrored = true;
    drag(at(0, 250), at(500, 200));
    EXPECT_EQ(stored(), kept_and({"H hole:1 b:2", "H plate:2 b:2"}));
    EXPECT_EQ(undo_steps_then_reset(), 2);
}

TEST_F(Dimensioning, AClickKeepsTheNewDimensionWithItsStartTiedAsOneUndoStep) {
    toggle_dimensioning_mode_X();
    click(at(100, 100));
    EXPECT_EQ(stored(), kept_and({"H a:1 free"}));
    EXPECT_TRUE(same_dimension(current(), last()));

    // A drag back to the start ties both ends there.
    QTest::mousePress(viewer(), Qt::LeftButton, {}, at(100, 100));
    move_to(at(300, 300), Qt::LeftButton);
    move_to(at(100, 100), Qt::LeftButton);
    QTest::mouseRelease(viewer(), Qt::LeftButton, {}, at(100, 100));
    EXPECT_EQ(stored(), kept_and({"H a:1 free", "H a:1 a:1"}));
    EXPECT_EQ(undo_steps_then_reset(), 2);
}

TEST_F(Dimensioning, DraggingTheLineMovesItAndDraggingATickTiesThatEndAnew) {
    toggle_dimensioning_mode_X();
    drag(at(100, 100), at(350, 300));
    toggle_dimensioning_mode_X();
    ASSERT_EQ(stored(), kept_and({"H a:1 free"}));
    const ComPtr<IDimensionCNC> d = last();
    const float3 free_end = d->get_koniec()->get_value();
    EXPECT_NEAR(free_end.x, 350, 1);
    EXPECT_NEAR(free_end.y, 300, 1);

    // The line moves across; the free end follows, the bound one stays on its work.
    drag(at(225, free_end.y), at(225, 350));
    EXPECT_NEAR(d->get_offset().y, 350, 1);
    EXPECT_NEAR(d->get_koniec()->get_value().y, 350, 1);
    EXPECT_EQ(d->get_koniec()->get_value().x, free_end.x);
    EXPECT_EQ(stored(), kept_and({"H a:1 free"}));

    drag(at(free_end.x, 350), at(500, 200));
    EXPECT_EQ(stored(), kept_and({"H a:1 b:2"}));
    EXPECT_DOUBLE_EQ(measured(*d), 400);
    EXPECT_EQ(undo_steps_then_reset(), 3);
}

TEST_F(Dimensioning, TheCurrentDimensionStaysUntilAPressOnEmptySpace) {
    toggle_dimensioning_mode_X();
    drag(at(100, 100), at(500, 200));
    toggle_dimensioning_mode_X();
    EXPECT_FALSE(current());
    const ComPtr<IDimensionCNC> d = last();

    click(at(300, 200));  // its line
    EXPECT_TRUE(same_dimension(current(), d));
    click(at(150, 100));  // a work that is no snap target
    EXPECT_TRUE(same_dimension(current(), d));
    // Without a mode, a drag from a snap target ties the current dimension's end anew.
    drag(at(200, 100), at(300, 400));
    EXPECT_EQ(stored(), kept_and({"H a:1 hole:7"}));
    EXPECT_TRUE(same_dimension(current(), d));

    click(at(600, 300));  // nothing there
    EXPECT_FALSE(current());
    QTest::keyClick(viewer(), Qt::Key_Delete);
    EXPECT_EQ(stored(), kept_and({"H a:1 hole:7"}));

    // Dimensions not drawn: none is chosen, so Delete cannot take one the user does not see.
    dimension_state()->set_dim_current(d);
    GetConfig()->set_paint_dimensions(false);
    EXPECT_FALSE(current());
    GetConfig()->set_paint_dimensions(true);

    // Deleted with the pointer still over it: the view lets go of it before it is gone.
    click(at(200, 400));
    EXPECT_TRUE(same_dimension(current(), d));
    QTest::keyClick(viewer(), Qt::Key_Delete);
    EXPECT_EQ(stored(), kept);
    EXPECT_FALSE(current());
    EXPECT_EQ(undo_steps_then_reset(), 3);
}

}  // namespace
