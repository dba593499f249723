/*
 * Drives the project-properties dialog on an editor opened on the "Door" program, as a user would.
 * `edit` registers a callback for when the dialog is shown: it checks that the name field is
 * read-only and shows the program's name, replaces the comment by typing, then closes the dialog
 * in the way it is given. `edit_project_properties` reports whether the dialog was confirmed. One
 * test confirms with Ctrl+Enter; the other closes three ways without confirming and compares the
 * program's XML.
 */
#include <QLineEdit>
#include <QPushButton>

#include "cnc/dialogs/project_properties_form.h"
#include "cnc/storage/cnc_xml_io.h"
#include "dialogs_fixture.h"

namespace dialogs_test {
namespace {

class ProjectProperties : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        editor = editor_on("Door");
    }
    void TearDown() override {
        // Released before the base teardown, the reverse of the order in SetUp.
        editor = nullptr;
        DialogTest::TearDown();
    }
    // Types the comment and closes the dialog the given way.
    bool edit(const QString& comment, const std::function<void(QWidget*)>& close) {
        when_shown([=, this](QWidget* window) {
            QLineEdit* name = child<QLineEdit>(window, "EdName");
            EXPECT_FALSE(name->isEnabled());
            EXPECT_EQ(name->text().toStdString(), editor->cnc()->get_name());
            QLineEdit* edit = child<QLineEdit>(window, "EdComment");
            edit->setFocus();
            // Selecting everything first makes the typing replace the current comment instead of
            // adding to it.
            edit->selectAll();
            QTest::keyClicks(edit, comment);
            close(window);
        });
        return edit_project_properties(editor->cnc());
    }
    ComPtr<CEditor> editor;
};

TEST_F(ProjectProperties, OkGivesTheProgramTheCommentWithoutAnUndoStep) {
    const bool confirmed = edit("Hinge side left", [](QWidget* window) {
        press_at(child<QLineEdit>(window, "EdComment"), Qt::Key_Return, Qt::ControlModifier);
    });
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(editor->cnc()->get_comment(), "Hinge side left");
    EXPECT_NE(cnc_to_xml_text(editor->cnc()).find("Hinge side left"), std::string::npos);
    // The comment is set directly on the program, so confirming leaves the undo buffer with
    // nothing to undo.
    EXPECT_FALSE(editor->undo_buffer()->can_undo());
    // Only the properties dialog was opened during the test.
    EXPECT_EQ(ui->windows, std::vector<std::string>{"TProjectPropertiesForm"});
}

TEST_F(ProjectProperties, CancelEscapeAndTheCloseBoxLeaveTheCommentAsItWas) {
    const std::string before = cnc_to_xml_text(editor->cnc());
    const std::vector<std::function<void(QWidget*)>> ways{
        [](QWidget* w) { child<QPushButton>(w, "button_cancel")->click(); },
        [](QWidget* w) { press_at(child<QLineEdit>(w, "EdComment"), Qt::Key_Escape); },
        [](QWidget* w) { w->close(); },
    };
    // Each way of closing must report the dialog as not confirmed.
    for (const auto& close : ways) EXPECT_FALSE(edit("changed", close));
    EXPECT_EQ(cnc_to_xml_text(editor->cnc()), before);
}

}  // namespace
}  // namespace dialogs_test
