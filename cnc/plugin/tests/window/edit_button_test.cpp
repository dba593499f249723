// The edit button on the example cabinet: what surrounds the editing window (the neighbours'
// works drawn for their drillings, the selection, numbering, the project's modified state,
// the works drawn again), with the "user" working in the window instead of showing it.
#include <gmock/gmock.h>

#include <QApplication>
#include <functional>

#include "cnc/editor/editor.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/main_form.h"
#include "cnc/plugin/tests/plugin_fixture.h"
#include "cnc/plugin/windows/qt_plugin_windows.h"

namespace plugin_test {
namespace {

using ::testing::ElementsAre;

// Answers like the headless service, except that the editing window is handed to `use` (which
// may change the program) and then counts as closed.
class WindowUser : public rt::HeadlessUi {
public:
    WindowUser() : rt::HeadlessUi(Unscripted::safe_defaults) {}
    int show_modal(std::string_view window_name, const std::function<int()>& show) override {
        if (window_name != "TMainForm") return rt::HeadlessUi::show_modal(window_name, show);
        ++windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TMainForm*>(w); form && use) use(*form);
        return rt::mr_ok;
    }

    std::function<void(TMainForm&)> use;
    int windows = 0;
};

// The plug-in object gets the windows of the build with windows, from its start.
struct WithWindows {
    WithWindows() { install_plugin_windows(&qt_plugin_windows()); }
    ~WithWindows() { install_plugin_windows(nullptr); }
};

class EditButton : private WithWindows, public PluginTest {
protected:
    EditButton() {
        h.open_project(std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
        start();
        h.select({&side()});
    }
    host::CEntity& side() { return *h.project().find_by_name("Side left"); }
    host::CEntity& entity(const char* name) { return *h.project().find_by_name(name); }
    HRESULT click_edit() { return h.click(*h.toolbar().find_by_hint("Edit in CNC module")); }
    std::vector<std::string> selected() {
        std::vector<std::string> names;
        for (const auto& e : h.project().selection().entities()) names.push_back(e->name());
        return names;
    }

    std::shared_ptr<WindowUser> window = std::make_shared<WindowUser>();
    rt::ScopedUi scoped_window{window};
};

TEST_F(EditButton, TheWindowGetsTheNeighboursDrillingsAndThePanelsAreNumbered) {
    // A dowel of the bottom reaching 12 mm out of its left end, into the side.
    const ComPtr<IEditorCNC> bottom = new_editor();
    const auto bottom_part = ComPtr<IPartEntity>(&entity("Bottom"));
    read_cnc_from_part(bottom->cnc(), bottom_part, query<INProject>(&h.project()));
    for (int i = 0; i < bottom->cnc()->get_count(); ++i)
        if (const auto drill = query<IDrillCNC>(bottom->cnc()->get_item(i)); drill && drill->get_name() == "Dowel left 37")
            drill->set_depth_expression("-12");
    write_cnc_to_part(bottom->cnc(), bottom_part);
    settle();

    std::vector<std::string> seen;
    window->use = [&](TMainForm& form) {
        const ComPtr<IProgramCNC> program = form.editor()->cnc();
        for (int i = 0; i < program->get_count(); ++i) seen.push_back(program->get_item(i)->get_name());
    };
    ASSERT_EQ(click_edit(), S_OK);
    EXPECT_EQ(window->windows, 1);
    EXPECT_THAT(seen, ::testing::Contains("INHERITED")) << "drillings of the panels around it";
    EXPECT_FALSE(works_of(entity("Bottom")) == nullptr) << "the neighbours' works were drawn";
    EXPECT_THAT(selected(), ElementsAre("Side left"));
    EXPECT_FALSE(entity("Cabinet 600").property("CNC.numbering").empty());
    EXPECT_FALSE(GetConfig()->get_aktualizuj_dziedziczenia());
}

TEST_F(EditButton, TheProjectCountsAsModifiedOnlyAfterAChange) {
    const struct {
        bool modified_before;
        bool change;
        bool modified_after;
    } cases[] = {{false, false, false}, {false, true, true}, {true, false, true}};
    for (const auto& c : cases) {
        h.project().set_modified(c.modified_before);
        window->use = [&](TMainForm& form) {
            if (c.change) form.action("edit_add_group")->trigger();
        };
        ASSERT_EQ(click_edit(), S_OK);
        EXPECT_EQ(h.project().modified(), c.modified_after) << c.modified_before << c.change;
    }
}

TEST_F(EditButton, WorksComeBackOnlyWithAutoRegeneration) {
    for (const bool automatic : {true, false}) {
        GetConfig()->set_auto_regenerate(automatic);
        GetConfig()->save_config();  // the click reads the settings afresh
        ASSERT_EQ(click_edit(), S_OK);
        EXPECT_EQ(works_of(side()) != nullptr, automatic) << automatic;
    }
}

TEST_F(EditButton, AnotherEditWhileTheWindowIsOpenDoesNothing) {
    window->use = [&](TMainForm&) { EXPECT_EQ(click_edit(), S_OK); };
    ASSERT_EQ(click_edit(), S_OK);
    EXPECT_EQ(window->windows, 1);
}

}  // namespace
}  // namespace plugin_test
