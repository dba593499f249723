// A docked form in the stand-in host's panel: caption, window, visibility and detaching.
#include "bandedit/windows/dockable_form.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/ui/window_handle.h"
#include "base/tapi/hook_application.h"
#include "platform/host/host.h"

namespace {

using ::testing::ElementsAre;

// Creating the form adds one docker that carries its caption and window handle and attaches the
// application. Deleting it clears the window and detaches.
TEST(DockableForm, LivesInItsPanelFromCreationToDestruction) {
    host::Host h;
    auto* form = new TDockableForm(&h.application(), "Veneer list");
    ASSERT_EQ(h.main_window().dock_site().dockers().size(), 1u);
    host::CDocker& panel = *h.main_window().dock_site().dockers()[0];
    EXPECT_EQ(panel.caption(), "Veneer list");
    EXPECT_EQ(ui::widget_from_handle(panel.plugin_window()), form);
    EXPECT_EQ(ApplicationAttachCount(), 1);

    form->set_visible(false);
    EXPECT_FALSE(form->visible());
    form->show_form();
    EXPECT_TRUE(panel.visible());

    form->setWindowTitle("Veneers");
    EXPECT_EQ(panel.caption(), "Veneers");

    delete form;
    EXPECT_EQ(panel.plugin_window(), 0);
    EXPECT_EQ(ApplicationAttachCount(), 0);
    // The log shows the order of events: the docker is added, then gets its window, then its
    // caption; after that come the visibility and caption changes, and the window is set back to 0
    // on delete.
    EXPECT_THAT(h.log().lines(host::CallKind::docker),
                ElementsAre("docker 0 added", "docker 0 window=" + std::to_string(ui::handle_of(form)),
                            "docker 0 caption=Veneer list", "docker 0 visible=false", "docker 0 visible=true",
                            "docker 0 caption=Veneers", "docker 0 window=0"));
}

// A host panel's handle is non-zero but maps to no widget. The form's own handle maps back to the
// form, and 0 maps to nullptr.
TEST(DockableForm, AHandleFromTheHostIsAWidgetOnlyWhenItNamesALiveOne) {
    host::Host h;
    TDockableForm form(&h.application(), "Veneers");
    intptr_t panel_window = 0;
    ASSERT_EQ(form.docker()->GetWindow(panel_window), S_OK);
    EXPECT_NE(panel_window, 0);
    EXPECT_EQ(ui::widget_from_handle(panel_window), nullptr) << "the headless host's panels are no widgets";
    EXPECT_EQ(ui::widget_from_handle(ui::handle_of(&form)), &form);
    EXPECT_EQ(ui::widget_from_handle(0), nullptr);
}

}  // namespace
