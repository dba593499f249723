#pragma once
// The project's entities as a tree (caption, kind, size), several selectable at once. Selecting
// in the tree is the user's input; showing the project or the host's selection is not.
#include <QTreeWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace host {

class EntityTree : public QTreeWidget {
public:
    explicit EntityTree(QWidget* parent = nullptr);

    // Called when the user changed the selection.
    std::function<void()> on_selection_edited;

    // Shows the project's entities with their captions (after the plug-ins' caption hooks). The
    // tree is built again only when what it shows changed; open branches stay open.
    void show_project(Host& host);
    // Selects the entities, as the host's selection says.
    void show_selection(const std::vector<ComPtr<CEntity>>& entities);
    // Makes the entity's row the current one (its properties show), leaving the selection alone.
    void show_current(const CEntity& entity);
    // The selected entities: those of previous that are still selected, in their order, then the
    // newly selected ones in tree order.
    std::vector<CEntity*> selected_entities(const CProject& project,
                                            const std::vector<ComPtr<CEntity>>& previous) const;
    // The entity of the current row; nil when there is none.
    CEntity* current_entity(const CProject& project) const;
    QTreeWidgetItem* item_of(const std::string& uid) const;

private:
    // Runs fill with selection signals taken as the program's, not the user's.
    template <class F>
    void filling(F&& fill);

    std::vector<std::string> _shown;  // one line per entity, what the rows show
    bool _filling = false;
};

}  // namespace host
