#pragma once
// The host's toolbar on screen: one tool button per plug-in button, following its caption, image,
// hint and enabled state as the plug-in changes them. A click goes to the host as a click on the
// plug-in's button.
#include <QToolBar>
#include <functional>
#include <vector>

#include "platform/host/toolbar.h"

class QAction;

namespace host {

class PluginToolBar : public QToolBar {
public:
    using Click = std::function<void(CToolBarButton& button)>;

    // Watches the host's toolbar until destroyed.
    PluginToolBar(CToolBar& toolbar, Click click, QWidget* parent = nullptr);
    ~PluginToolBar() override;

    // The tool button of the plug-in button with that index (object name "toolbarButtonN").
    QAction* action(int index) const;

private:
    void show_button(const CToolBarButton& button);

    CToolBar& _toolbar;
    Click _click;
    std::vector<QAction*> _actions;
};

}  // namespace host
