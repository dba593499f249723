// Every dialog fits a screen of 1366 x 768 (the screen these tests run on): its frame lies on the
// screen's free area and its buttons are in sight; in a dialog too tall for the screen the blocks
// scroll, and the control that gets the focus is scrolled into sight.
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>

#include "cnc/config/parameters.h"
#include "cnc/dialogs/config_form.h"
#include "cnc/dialogs/my_message_dlg_form.h"
#include "cnc/dialogs/my_message_form.h"
#include "cnc/dialogs/parameters_form.h"
#include "cnc/dialogs/project_properties_form.h"
#include "cnc/dialogs/select_tool.h"
#include "cnc/formats/format_exporters.h"
#include "element_dialog_fixture.h"
#include "path_fixture.h"

namespace dialogs_test {
namespace {

// Checks two things. The window's frame, borders included, must lie inside the screen's available
// area, which leaves out space the desktop reserves. At least one of the four named buttons must
// be visible, with its whole rectangle inside the window. SCOPED_TRACE names the failing window by
// object name and class.
void expect_fits(QWidget* window) {
    SCOPED_TRACE(window->objectName().toStdString() + " " + window->metaObject()->className());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    int buttons = 0;
    for (const char* name : {"button_ok", "button_cancel", "button_yes", "button_no"}) {
        auto* button = window->findChild<QPushButton*>(name);
        // A dialog may have only some of these buttons, so a missing or hidden one is skipped; the
        // count below still demands at least one.
        if (!button || !button->isVisibleTo(window)) continue;
        ++buttons;
        EXPECT_TRUE(window->rect().contains(QRect(button->mapTo(window, QPoint()), button->size()))) << name;
    }
    EXPECT_GT(buttons, 0);
}

// Closes the window it was given, as Escape does.
void fits_and_close(QWidget* window) {
    expect_fits(window);
    // Escape goes to the focused control, or to the window itself when nothing has the focus.
    press_at(window->focusWidget() ? window->focusWidget() : window, Qt::Key_Escape);
}

class DialogSizes : public ElementDialogTest {
protected:
    void SetUp() override {
        ElementDialogTest::SetUp();
        // The fit checks compare against this exact size, so the whole fixture fails on any other
        // primary screen.
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1366, 768));
    }
};

TEST_F(DialogSizes, EveryElementDialogFitsTheScreenAndScrollsToTheFocus) {
    // An arc named "Cable passage" is added so that its dialog is among those opened below.
    const ComPtr<IArcCNC> arc = editor->cnc()->new_arc();
    arc->set_name("Cable passage");
    arc->move_to(editor->cnc());
    add_example_path(editor->cnc());
    for (const char* name : {"Front pins", "Shelf pins", "Back groove", "Cable passage", "Recess", "Recess front",
                             "Recess end", "Recess back"}) {
        focus(name);
        when_shown([](QWidget* window) {
            expect_fits(window);
            // The lowest edit of the blocks, by the keyboard as a person gets there.
            auto* scroll = child<QScrollArea>(window, "PaLeftScroll");
            QLineEdit* last = nullptr;
            // Keeps the enabled, visible edit with the greatest y in window coordinates, which is
            // the lowest one in the blocks.
            for (QLineEdit* edit : scroll->widget()->findChildren<QLineEdit*>())
                if (edit->isEnabled() && edit->isVisibleTo(window) &&
                    (!last || edit->mapTo(window, QPoint()).y() > last->mapTo(window, QPoint()).y()))
                    last = edit;
            ASSERT_TRUE(last);
            // The Tab reason makes the focus change look like keyboard navigation. Its rectangle,
            // mapped into the viewport, must then lie wholly inside it, which means the blocks
            // were scrolled to it.
            last->setFocus(Qt::TabFocusReason);
            const QRect seen(last->mapTo(scroll->viewport(), QPoint()), last->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(seen));
            click(window, "button_cancel");
        });
        // edit_focused opens the modal dialog whose driver when_shown queued; Cancel makes it
        // return false.
        EXPECT_FALSE(editor->edit_focused()) << name;
    }
    // Switches to the door panel, whose elements open other dialogs.
    use_panel("Door");
    for (const char* name : {"Wave", "Grip", "Left curl"}) {
        focus(name);
        when_shown([](QWidget* window) {
            expect_fits(window);
            click(window, "button_cancel");
        });
        EXPECT_FALSE(editor->edit_focused()) << name;
    }
}

TEST_F(DialogSizes, TheTableSettingsAndMessageDialogsFitTheScreen) {
    register_format_exporters();
    // A driver is queued before each call that opens a modal window; the call returns once Escape
    // has closed that window.
    when_shown(fits_and_close);
    TTool tool;
    select_tool(ttUndefined, "", tool);
    when_shown(fits_and_close);
    edit_parameters();
    when_shown(fits_and_close);
    execute_config_dialog();
    when_shown(fits_and_close);
    edit_project_properties(editor->cnc());
    when_shown(fits_and_close);
    // Three lines in the text.
    my_message_dlg("Warning!\nThe item was edited\nDo you want to export it to CNC?");
    std::string long_list;
    // 400 tab-separated lines, plus a 300-character line added below, make a message far taller
    // and wider than the screen. Its form must still fit with its buttons in sight.
    for (int i = 0; i < 400; ++i) long_list += "OK\tPart name - 'Shelf " + std::to_string(i) + "'\tpcs - 1\n";
    when_shown(fits_and_close);
    show_my_message_form({long_list + std::string(300, 'x'), true, true});
    unregister_format_exporters();
}

}  // namespace
}  // namespace dialogs_test
