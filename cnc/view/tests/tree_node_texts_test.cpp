// What a node of the model tree says of its element: text, hint and icon, per kind.
#include <gmock/gmock.h>

#include "cnc/view/tests/example_panel.h"
#include "cnc/view/tests/tree_program.h"
#include "cnc/view/tree_node_texts.h"

namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

// Adds nothing to TreeProgram; the tests read node texts, hints and icons of its elements.
class TreeNodeTexts : public TreeProgram {};

TEST_F(TreeNodeTexts, TextsSumUpTheValuesOfEachKind) {
    const ComPtr<IGroupCNC> nameless_group = group(program(), "");
    const ComPtr<ISetupGroupCNC> nameless_path = path(program(), "");
    const ComPtr<IHelperCNC> helper = place(program()->new_helper(), program(), "h");
    helper->set_point_expression({"5", "6", "0"});
    const ComPtr<IDrillCNC> nameless_drill = drill(inner, {"1", "2", "3"}, "");
    nameless_drill->set_diameter_expression("5");
    nameless_drill->set_depth_expression("LPZ/2");
    // Totals are recomputed so that the texts include the new elements.
    editor->refresh();

    const struct {
        ComPtr<IEntityCNC> element;
        std::string text;
    } cases[] = {
        {door, "Door Σ(10;0;0)"},
        {inner, "Inner Σ(10;0;0)"},
        {nameless_group, "group Σ(0;0;0)"},
        {hinge, "Hinge Ø8x12 Σ(30;20;18)"},
        {nameless_drill, "drill Ø5x9 Σ(11;2;3)"},
        {helper, "h (5;6;0) Σ(5;6;0)"},
        {saw, "Saw 4x5 Σ(0;100)x(600;100)"},
        {groove, "Groove"},
        {nameless_path, "unknown"},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_node_text(c.element), c.text);

    // The hint labels depth and width.
    EXPECT_EQ(tree_node_hint(hinge), "Hinge Ø8   (DP = 12) Σ(30;20;18)");
    EXPECT_EQ(tree_node_hint(saw), "Saw  (TH = 4)  (DP = 5) Σ(0;100)x(600;100)");
    EXPECT_EQ(tree_node_hint(door), tree_node_text(door));
}

TEST_F(TreeNodeTexts, IconsTellTheKindTheSideAndTheTool) {
    const ComPtr<IDrillCNC> left = drill(program(), {"0", "50", "9"}, "left");
    left->set_side(Side1);
    const ComPtr<ILineCNC> milled = line(program(), {"0", "0"}, {"10", "0"}, "milled");
    milled->set_tool(tool_of(7));
    const ComPtr<ILineCNC> sawn_in_path = line(groove, {"300", "50"}, {"400", "50"}, "sawn in path");
    sawn_in_path->set_tool(tool_of(6));
    const ComPtr<IArcCNC> arc = place(program()->new_arc(), program(), "arc");
    const ComPtr<IBezierCNC> curve = place(program()->new_bezier(), groove, "curve");
    const ComPtr<IHelperCNC> helper = place(program()->new_helper(), program(), "h");

    const struct {
        ComPtr<IEntityCNC> element;
        TTreeIcon icon;
    } cases[] = {
        {door, ti_group},  {hinge, ti_drill_front}, {left, TTreeIcon(ti_drill_front + int(Side1))},
        {l1, ti_path_line}, {sawn_in_path, ti_path_line}, {saw, ti_saw_cut},
        {milled, ti_line}, {arc, ti_arc},            {curve, ti_bezier},
        {groove, ti_path}, {helper, ti_helper},
    };
    for (const auto& c : cases) EXPECT_EQ(tree_node_icon(c.element), c.icon) << c.element->get_name();
}

// Uses the first outline group found in the example panel.
TEST(TreeNodeTextsInOutline, MembersShowWhereTheirTechnologyComesFrom) {
    ExamplePanel panel;
    ComPtr<IOutlineGroupCNC> outline;
    for (int i = 0; i < panel.program()->get_count() && !outline; ++i)
        outline = query<IOutlineGroupCNC>(panel.program()->get_item(i));
    ASSERT_TRUE(outline);
    ASSERT_GT(outline->get_count(), 0);
    const ComPtr<IEntityCNC> member = outline->get_item(0);

    // With one outline, the group shows the tool and its members defer to it, without a Σ.
    outline->set_oneOutline(true);
    EXPECT_THAT(tree_node_text(outline), HasSubstr("  Tool Type = "));
    EXPECT_THAT(tree_node_text(member), EndsWith(" Technology from parent"));
    EXPECT_THAT(tree_node_text(member), Not(HasSubstr("Σ")));

    // With separate outlines, each member shows its own tool type and IDT, and the group shows no
    // tool type.
    outline->set_oneOutline(false);
    EXPECT_THAT(tree_node_text(outline), Not(HasSubstr("Tool Type")));
    EXPECT_THAT(tree_node_text(member), HasSubstr("  Tool Type = "));
    EXPECT_THAT(tree_node_text(member), HasSubstr("  Tool IDT = "));
}

}  // namespace
