// The outline group and outline segment dialogs against a real editor on the cabinet's door: its
// grip is one outline, its ornament separate paths.
#include <QCheckBox>
#include <QLabel>

#include "cnc/dialogs/description_frame.h"
#include "cnc/model/path_interfaces.h"
#include "element_dialog_fixture.h"

namespace dialogs_test {
namespace {

// The base SetUp opens Side left, and this one switches the editor to the Door program with fresh
// element dialogs.
class OutlineForms : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        use_panel("Door");
    }
    // Reports the name of each control whose enabled state differs from the expected one.
    static void expect_enabled(QWidget* w, std::initializer_list<const char*> names, bool enabled) {
        for (const char* name : names) EXPECT_EQ(child<QWidget>(w, name)->isEnabled(), enabled) << name;
    }
};

// Group-level controls. They are editable only while the group exports as one outline.
constexpr auto group_values = {"EdThicknessExp", "BuToolDimension", "EdDepthExp", "CBThrough", "CBCorrection",
                               "CBIdTool",       "BuIdTool",        "EdFeedSpeedExp", "EdInsertSpeedExp"};

// Checking one outline enables the group values, and unchecking disables them again. Cancel leaves
// the program unchanged even after typing. A second session sets tool 303, a thickness derived
// from the tool, left correction and an insert speed. OK then copies these to each of the three
// segments.
TEST_F(OutlineForms, AnOutlineGroupSwitchedToOneOutlineSharesItsValuesWithItsSegments) {
    focus("Ornament");
    const std::string before = program_xml();
    when_shown([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Outline Group");
        auto* one_outline = child<QCheckBox>(w, "CBOneOutline");
        EXPECT_FALSE(one_outline->isChecked());
        expect_enabled(w, group_values, false);
        one_outline->click();
        expect_enabled(w, group_values, true);
        type_into(child<QLineEdit>(w, "EdThicknessExp"), "1");
        one_outline->click();
        click(w, "button_cancel");
    });
    EXPECT_FALSE(editor->edit_focused());
    // Comparing the whole XML shows the cancelled dialog left no trace of the typed thickness or
    // the toggled box.
    EXPECT_TRUE(program_xml() == before);

    when_shown([](QWidget* w) {
        auto* help = w->findChild<TDescriptionFrame*>("frame_description");
        auto* one_outline = child<QCheckBox>(w, "CBOneOutline");
        one_outline->setFocus(Qt::OtherFocusReason);
        EXPECT_EQ(help->la_description->text(), "Export as separate paths");
        one_outline->click();
        EXPECT_EQ(help->la_description->text(), "Export as one outline");
        EXPECT_EQ(help->la_form_name->text(), "Outline group");
        // A mill has no insert mode, and the group's tool stays of its type.
        expect_enabled(w, {"CbInsertMode", "CBToolType"}, false);
        pick_item(child<QComboBox>(w, "CBIdTool"), "303");
        auto* width = child<QLineEdit>(w, "EdThicknessExp");
        type_into(width, "1");
        QTest::keyClick(width, Qt::Key_Backspace);
        // An emptied expression leaves the value label empty rather than showing NAN.
        EXPECT_EQ(child<QLabel>(w, "_LaThickness")->text(), "");
        type_into(width, "_TOOL_DIMENSION_-2");
        pick(child<QComboBox>(w, "CBCorrection"), corrLeft);
        type_into(child<QLineEdit>(w, "EdInsertSpeedExp"), "4");
        click(w, "button_ok");
    });
    ASSERT_TRUE(editor->edit_focused());
    EXPECT_TRUE(ui->messages().empty());

    const ComPtr<IEntityCNC> ornament = element(read_back(), "Ornament");
    EXPECT_TRUE(query<IOutlineGroupCNC>(ornament)->get_oneOutline());
    ASSERT_EQ(ornament->get_count(), 3);
    for (int i = 0; i < 3; ++i) {
        const ComPtr<ISegmentCNC> segment = query<ISegmentCNC>(ornament->get_item(i));
        SCOPED_TRACE(segment->get_name());
        EXPECT_EQ(segment->get_tool().tool_idt, "303");
        // Each segment reads 10 from "_TOOL_DIMENSION_-2", so the expression is evaluated against
        // tool 303's dimension.
        EXPECT_EQ(segment->get_thicknes(), 10);
        EXPECT_EQ(segment->get_correction(), corrLeft);
        EXPECT_EQ(segment->get_insertSpeed(), 4);
    }
}

// A segment of the one-outline Grip can change only its depth and feed speed. It shows the group's
// tool, and OK accepts without a tool of its own. In the separate-paths Ornament, the segment
// values are editable. The tool type can be changed only for a line, checked here on a line added
// to that group.
TEST_F(OutlineForms, ASegmentOfOneOutlineKeepsOnlyItsDepthAndFeedSpeed) {
    focus("Grip top");
    when_shown([](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Outline segment");
        expect_enabled(w, {"EdDepthExp", "EdFeedSpeedExp"}, true);
        expect_enabled(w, {"EdThicknessExp", "BuToolDimension", "CBThrough", "CBCorrection", "CBIdTool", "BuIdTool",
                           "CBToolType", "EdInsertSpeedExp", "CbInsertMode"},
                       false);
        EXPECT_EQ(child<QComboBox>(w, "CBIdTool")->currentText(), "302 - 10 - Mill 10 - Spiral, two flutes");
        type_into(child<QLineEdit>(w, "EdFeedSpeedExp"), "4");
        click(w, "button_ok");  // the group's tool is the segment's
    });
    EXPECT_TRUE(editor->edit_focused());
    EXPECT_TRUE(ui->messages().empty());
    EXPECT_EQ(query<ISegmentCNC>(element(read_back(), "Grip top"))->get_feedSpeedExp(), "4");

    // Separate paths: only a line can change between a saw and a mill.
    const ComPtr<ILineCNC> line = editor->cnc()->new_line();
    line->set_name("Stem");
    // A new line is moved into Ornament so the group holds a line beside its other paths.
    line->move_to(element(editor->cnc(), "Ornament"));
    for (const auto& [name, tool_type_usable] : {std::pair{"Left curl", false}, {"Middle", false}, {"Stem", true}}) {
        focus(name);
        // The loop variable is captured by copy under a new name, since a structured binding
        // cannot be captured directly before C++20.
        when_shown([tool_type_usable = tool_type_usable](QWidget* w) {
            EXPECT_EQ(child<QWidget>(w, "CBToolType")->isEnabled(), tool_type_usable);
            expect_enabled(w, {"EdThicknessExp", "CBCorrection", "CBIdTool", "EdInsertSpeedExp"}, true);
            click(w, "button_cancel");
        });
        EXPECT_FALSE(editor->edit_focused()) << name;
    }
}

// The depth at the end has no edit in the outline dialogs: typing a depth sets it too.
TEST_F(OutlineForms, TypingADepthSetsTheDepthEndToIt) {
    // Whatever depth end was set before (none, 3 or 5), typing a depth also writes the same text
    // to the depth end. The depth edit reads "3" at each opening, so the previous round's Cancel
    // restored it.
    for (const char* depth_end : {"", "3", "5"}) {
        SCOPED_TRACE(depth_end);
        const ComPtr<ISegmentCNC> curl = query<ISegmentCNC>(focus("Left curl"));
        curl->set_depthEndExp(depth_end);
        when_shown([&](QWidget* w) {
            auto* depth = child<QLineEdit>(w, "EdDepthExp");
            EXPECT_EQ(depth->text(), "3");
            type_into(depth, "2*2");
            EXPECT_EQ(curl->get_depthEndExp(), "2*2");
            EXPECT_EQ(curl->get_depthEnd(), 4);
            // Enter shows the value in full.
            type_into(depth, "10/3");
            // While typing, the label rounds to two decimals. Return shows the full value.
            EXPECT_EQ(child<QLabel>(w, "_LaDepth")->text(), "3.33");
            QTest::keyClick(depth, Qt::Key_Return);
            EXPECT_TRUE(child<QLabel>(w, "_LaDepth")->text().startsWith("3.333333333"));
            EXPECT_EQ(curl->get_depthEndExp(), "10/3");
            click(w, "button_cancel");
        });
        EXPECT_FALSE(editor->edit_focused());
    }
}

// An empty milling tool makes OK fail with an "Undefined" message for the one-outline Grip and for
// Left curl in the separate-paths group. Ornament and the one-outline segment Grip front accept
// OK. The one_outline field is not read by the loop.
TEST_F(OutlineForms, OkNamesAMissingToolOnlyWhereTheElementNeedsItsOwn) {
    const struct {
        const char* focused;
        bool one_outline;
        std::string message;
    } cases[] = {
        {"Grip", true, "ERROR! \"Undefined\" - Wrong value!"},
        {"Ornament", false, ""},
        {"Left curl", false, "ERROR! \"Undefined\" - Wrong value!"},
        {"Grip front", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.focused);
        const ComPtr<ILeafCNC> work = query<ILeafCNC>(focus(c.focused));
        work->set_tool(empty_tool(ttMilling));
        const std::size_t shown = ui->messages().size();
        when_shown([](QWidget* w) {
            click(w, "button_ok");
            // When OK is refused, Cancel closes the dialog so the next case can open one.
            if (w->isVisible()) click(w, "button_cancel");
        });
        // edit_focused returns true only when OK was accepted, which here is exactly the cases
        // without a message.
        EXPECT_EQ(editor->edit_focused(), c.message.empty());
        if (c.message.empty()) continue;
        ASSERT_EQ(ui->messages().size(), shown + 1);
        EXPECT_EQ(ui->messages().back(), c.message);
    }
}

}  // namespace
}  // namespace dialogs_test
