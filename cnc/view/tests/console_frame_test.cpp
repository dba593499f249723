// The console: the focused element spelt out with every expression and its value.
#include <gmock/gmock.h>

#include <QPlainTextEdit>
#include <QTextDocument>

#include <functional>

#include "cnc/view/console_frame.h"
#include "cnc/view/console_lines.h"
#include "cnc/view/tests/tree_program.h"

namespace {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The frame is built after TreeProgram, so the editor it is handed already exists.
class Console : public TreeProgram {
protected:
    Console() { frame.set_editor(editor); }
    // Focusing the element refills the memo, and the text is read back from there.
    std::string shown(const ComPtr<IEntityCNC>& element) {
        editor->set_focused(element);
        return frame.memo()->toPlainText().toStdString();
    }
    TConsoleFrame frame;
};

TEST_F(Console, ADrillingShowsEachExpressionBesideItsValue) {
    // Each expression is shown quoted, followed by its value.
    EXPECT_EQ(shown(hinge),
              "NAME='Hinge'   COMMENT=''   EXPORT CNC='Yes'   ACTIVE IF=''='Yes'\n"
              "DRILL =>   SIDE='Front'   POINT Σ=(30;20;18)   POINT=('20';'20';'LPZ')=(20;20;18)"
              "   Ø='8'=8   DP='12'=12   SI='SF'   #T='D8'");
    // The memo shows text only: it is disabled and read-only.
    EXPECT_FALSE(frame.memo()->isEnabled());
    EXPECT_TRUE(frame.memo()->isReadOnly());
    // With nothing focused, the memo is empty.
    EXPECT_EQ(shown(nullptr), "");
}

// Refills after edits replace only the lines that differ; the text is always what a fill of a
// new console shows, whether the lines stay as many or not.
TEST_F(Console, RefillsShowWhatANewConsoleShows) {
    // A new console on the same editor gives the expected text for each step.
    const auto fresh = [&] {
        TConsoleFrame other;
        other.set_editor(editor);
        return other.memo()->toPlainText().toStdString();
    };
    shown(hinge);
    // The bad depth adds an error line and the restored depth removes it, so both growing and
    // shrinking line counts are checked.
    const std::vector<std::function<void()>> edits = {
        [&] { hinge->set_diameter_expression("10"); },
        [&] { hinge->set_name("Hinge 2"); },
        [&] { hinge->set_depth_expression("nonsense+"); hinge->check_errors(); },  // one line more
        [&] { hinge->set_depth_expression("12"); hinge->check_errors(); },
    };
    for (std::size_t i = 0; i < edits.size(); ++i) {
        // Each edit goes through change_program, which is the path by which the frame is expected
        // to refresh.
        editor->change_program([&] {
            edits[i]();
            return true;
        });
        EXPECT_EQ(frame.memo()->toPlainText().toStdString(), fresh()) << i;
        // One document block for each console line.
        EXPECT_EQ(frame.memo()->document()->blockCount(), int(console_lines(hinge).size())) << i;
    }
    // Moving the focus to another element must also match a new console.
    const std::string other_element = shown(screw);
    EXPECT_EQ(other_element, fresh());
}

TEST_F(Console, PathMembersGroupsAndCurvesHaveTheirKindLines) {
    l1->set_depth_expression("3");
    const ComPtr<IBezierCNC> curve = place(program()->new_bezier(), program(), "curve");
    const ComPtr<IGroupCNC> nested = group(door, "Nested");
    nested->set_offset_exp({"5", "0", "0"});
    editor->refresh();

    EXPECT_THAT(console_lines(l1),
                ElementsAre(StartsWith("NAME='l1'"),
                            "CUT =>   POINT START Σ=(0;50;0)   POINT END Σ=(100;50;0)   POINT START=('0';'50')=(0;50)"
                            "   POINT END=('100';'50')=(100;50)   CORRECTION='Central'   TH='_TOOL_DIMENSION_'=8"
                            "   DP='3'=3   #T='M8'"));
    EXPECT_THAT(console_lines(nested),
                ElementsAre(StartsWith("NAME='Nested'"), "GROUP =>    OFFSET=(5;0;0)    OFFSET Σ=(15;0;0)"));
    // A curve's lines include ARC lines, each with a start and a second point.
    EXPECT_THAT(console_lines(curve), Contains(AllOf(StartsWith("ARC =>   POINT START Σ=("), HasSubstr("   POINT 2 Σ=("))));
    // A path has no kind line of its own.
    EXPECT_THAT(console_lines(groove), ElementsAre(StartsWith("NAME='Groove'"), ""));
}

TEST_F(Console, ErrorAndSeriesAddTheirLinesNumbersAreShownAsNumbers) {
    // "007" is shown as '7'.
    screw->set_name("007");
    screw->set_depth_expression("nonsense+");
    screw->check_errors();
    const std::vector<std::string> lines = console_lines(screw);
    // Stops here when the count is wrong, so the indexing below stays in range.
    ASSERT_EQ(lines.size(), 4u);
    // The error line comes first, then the name, kind and series lines.
    EXPECT_EQ(lines[0], console_error_line);
    EXPECT_THAT(lines[1], StartsWith("NAME='7'   "));
    EXPECT_THAT(lines[2], HasSubstr("   DP='nonsense+'=NAN"));
    EXPECT_EQ(lines[3],
              "    SERIE =>   ACTIVE 'Yes'   QUANTITY='3'=3   LENGTH='0'=0   DISTANCE='40'=40   ANGLE='0'=0"
              "   PRIOR QUANTITY='No'");
}

// However far off the board a work lies, the console has its lines and no more.
TEST_F(Console, AWorkFarOutsideTheBoardIsSpeltOutAsAnyOther) {
    // A 14-digit y must not add lines or fail the value's formatting.
    hinge->set_point_expression(point3d_exp("20", "99999999999999", "LPZ"));
    const std::vector<std::string> lines = console_lines(hinge);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[1], AllOf(StartsWith("DRILL =>"), HasSubstr("POINT=('20';'99999999999999';'LPZ')=")));
}

}  // namespace
