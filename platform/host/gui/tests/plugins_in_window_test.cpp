// Both plug-in libraries in the host's window on the example cabinet, their windows shown (on the
// offscreen platform): millplan's buttons on the toolbar follow the selection, and select ->
// Refresh -> Export selected draws the works, writes the programs and shows the message list.
#include <gmock/gmock.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "plugins_window_fixture.h"

namespace host::gui_test {
namespace {

using ::testing::ElementsAre;
using ::testing::Contains;
using ::testing::HasSubstr;

TEST_F(PluginsInWindowTest, MillplansButtonsFollowTheSelection) {
    EXPECT_THAT(hints(), ElementsAre("Show works in TARVIK ON/OFF", "Show veneers in TARVIK ON/OFF",
                                     "Show part works in TARVIK ON/OFF", "Show part axis in TARVIK ON/OFF",
                                     "Refresh selected", "Export selected", "Edit in CNC module"));
    for (const char* command : {"Refresh selected", "Export selected", "Edit in CNC module"})
        EXPECT_FALSE(tool_button(command)->isEnabled()) << command;

    click_row("Door");
    for (const char* command : {"Refresh selected", "Export selected", "Edit in CNC module"})
        EXPECT_TRUE(tool_button(command)->isEnabled()) << command;
    QToolButton* part_works = tool_button("Show part works in TARVIK ON/OFF");
    EXPECT_TRUE(part_works->isChecked()) << "the door shows its works";

    QTest::mouseClick(part_works, Qt::LeftButton);
    EXPECT_FALSE(part_works->isChecked());
    EXPECT_EQ(entity("Door").property("CNC.show_part_works"), "0");
    EXPECT_EQ(window->properties().value("CNC.show_part_works"), "0");
}

TEST_F(PluginsInWindowTest, SelectRefreshAndExportFromTheWindow) {
    click_row("Cabinet 600");
    click_row("Door", Qt::ControlModifier);
    ASSERT_THAT(selected_names(), ElementsAre("Cabinet 600", "Door"));

    const int rows = tree_rows();
    click_tool("Refresh selected");
    EXPECT_GT(tree_rows(), rows) << "the works drawn into the panels show in the tree";
    EXPECT_TRUE(entity("Door").link("CNC.linkToCncChild.works"));

    // The message window lists the run; Save writes the export-information table through the save
    // dialog, then OK closes the window.
    const fs::path table = out / "details.txt";
    ModalDriver modal({[](QWidget* form) {
                           EXPECT_EQ(form->objectName(), "TMyMessageForm");
                           auto* memo = form->findChild<QPlainTextEdit*>("MeInfos");
                           ASSERT_TRUE(memo);
                           EXPECT_THAT(memo->toPlainText().toStdString(), HasSubstr("Export selected - COMPLETED"));
                           mp::test::press(form, "button_save");
                           mp::test::press(form, "button_ok");
                       },
                       [&table](QWidget* dialog) {
                           auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
                           ASSERT_TRUE(name);
                           name->setText(QString::fromStdString(table.string()));
                           QTest::keyClick(name, Qt::Key_Return);
                       }});
    click_tool("Export selected");
    EXPECT_EQ(modal.answered(), 2);
    ASSERT_TRUE(fs::exists(table));
    EXPECT_GT(fs::file_size(table), 0u) << "one export-information line per written file";
    const auto files = written();
    EXPECT_GE(files.size(), 2u);
    EXPECT_THAT(files, Contains(out / "CAB-600" / "_CNC_REPORT_.csv"));
    EXPECT_THAT(host().errors(), ::testing::IsEmpty());
    EXPECT_THAT(selected_names(), ElementsAre("Cabinet 600", "Door")) << "the plug-in put the selection back";
}

}  // namespace
}  // namespace host::gui_test
