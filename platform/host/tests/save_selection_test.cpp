/*
 * Checks SaveSelection, which records the entities selected in a project. Restore puts them back
 * in their order, and it can be done more than once. Items can be read by index or with an
 * enumerator, and they stay readable after their entities are deleted. Each test starts from three
 * parts, A, B and C.
 */
#include "base/tapi/save_selection.h"

#include <gtest/gtest.h>

#include "base/tapi/host_status.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"

namespace host {
namespace {

class SaveSelectionTest : public ::testing::Test {
protected:
    SaveSelectionTest() : project(make_object<CProject>(nullptr)) {
        load_project_text(*project, R"({"entities": [{"kind": "part", "name": "A"}, {"kind": "part", "name": "B"},
                                                     {"kind": "part", "name": "C"}]})",
                          "t.json");
    }
    // Looks the entity up by name; null when no entity has that name.
    ComPtr<CEntity> e(const char* name) { return project->find_by_name(name); }
    // The names of the selected entities, in selection order.
    std::vector<std::string> selected_names() {
        std::vector<std::string> names;
        for (const auto& s : project->selection().entities()) names.push_back(s->name());
        return names;
    }

    ComPtr<CProject> project;
};

TEST_F(SaveSelectionTest, RestorePutsBackWhatWasSelectedInItsOrder) {
    project->selection().set({e("C"), e("A")});
    // The cast chooses the overload that takes a project; another overload takes a selection.
    auto saved = SaveSelection(static_cast<IProject*>(project.get()));
    project->selection().set({e("B")});
    saved->restore();
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"C", "A"}));
    project->selection().set({});
    saved->restore();
    // Restoring does not use up the saved selection, so a second restore gives the same result.
    EXPECT_EQ(selected_names(), (std::vector<std::string>{"C", "A"})) << "restoring twice gives the same";
}

TEST_F(SaveSelectionTest, AnEmptySelectionRestoresToNothing) {
    // Nothing is selected when the selection is saved.
    auto saved = SaveSelection(static_cast<IProject*>(project.get()));
    EXPECT_EQ(saved->count(), 0);
    project->selection().set({e("B")});
    saved->restore();
    EXPECT_TRUE(project->selection().entities().empty());
}

TEST_F(SaveSelectionTest, ItemsAndEnumeratorsWalkTheSavedEntities) {
    project->selection().set({e("B"), e("C")});
    auto saved = SaveSelection(static_cast<IProject*>(project.get()));
    EXPECT_TRUE(same_object(saved->selection().get(), static_cast<ISelection*>(&project->selection())));
    EXPECT_EQ(ole_get(saved->item(1), &IEntity::GetName), "C");
    // Valid indexes run from 0 to count - 1, so both 2 and -1 raise EListError.
    EXPECT_THROW(saved->item(2), EListError);
    EXPECT_THROW(saved->item(-1), EListError);
    // Each call to getEnumerator starts a fresh walk from the first saved entity.
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<std::string> names;
        auto walk = saved->getEnumerator();
        while (walk->moveNext()) names.push_back(ole_get(walk->current(), &IEntity::GetName));
        EXPECT_EQ(names, (std::vector<std::string>{"B", "C"}));
    }
}

TEST_F(SaveSelectionTest, SavedEntitiesOutliveTheirDeletion) {
    project->selection().set({e("A")});
    auto saved = SaveSelection(static_cast<IProject*>(project.get()));
    e("A")->Delete();
    // The saved selection holds the entity itself, so its name can still be read after Delete.
    EXPECT_EQ(ole_get(saved->item(0), &IEntity::GetName), "A");
    // The host refuses to select an entity that is gone: restoring stops there and raises.
    EXPECT_THROW(saved->restore(), EOleSysError);
    EXPECT_TRUE(project->selection().entities().empty());
}

TEST(SaveSelection, ANilSelectionIsAHostFailure) {
    // Saving from a nil selection raises EOleSysError instead of giving an empty snapshot.
    EXPECT_THROW(SaveSelection(static_cast<ISelection*>(nullptr)), EOleSysError);
}

}  // namespace
}  // namespace host
