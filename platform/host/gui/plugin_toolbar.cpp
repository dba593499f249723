#include "platform/host/gui/plugin_toolbar.h"

#include <QAction>
#include <QToolButton>

#include "platform/host/gui/button_icon.h"

namespace host {

PluginToolBar::PluginToolBar(CToolBar& toolbar, Click click, QWidget* parent)
    : QToolBar("Plug-ins", parent), _toolbar(toolbar), _click(std::move(click)) {
    setObjectName("hostToolBar");
    setIconSize(QSize(32, 32));
    for (const auto& button : toolbar.buttons()) show_button(*button);
    toolbar.watch([this](const CToolBarButton& button) { show_button(button); });
}

PluginToolBar::~PluginToolBar() { _toolbar.watch({}); }

QAction* PluginToolBar::action(int index) const {
    return index >= 0 && index < static_cast<int>(_actions.size()) ? _actions[static_cast<size_t>(index)] : nullptr;
}

void PluginToolBar::show_button(const CToolBarButton& button) {
    const int index = button.index();
    while (static_cast<int>(_actions.size()) <= index) {
        const int next = static_cast<int>(_actions.size());
        QAction* action = addAction(QString());
        action->setObjectName(QString("toolbarButton%1").arg(next));
        widgetForAction(action)->setObjectName(action->objectName());
        // The plug-in's image says whether a switch is on; the click itself changes nothing here.
        connect(action, &QAction::triggered, this, [this, next] {
            CToolBarButton& clicked = *_toolbar.buttons()[static_cast<size_t>(next)];
            _click(clicked);
            show_button(clicked);
        });
        _actions.push_back(action);
    }
    QAction* action = _actions[static_cast<size_t>(index)];
    const QString caption = QString::fromStdString(button.caption());
    action->setText(caption.isEmpty() ? QString::fromStdString(button.hint()) : caption);
    action->setToolTip(QString::fromStdString(button.hint()));
    action->setIcon(button_icon(button.bitmap()));
    const std::optional<bool> on = switch_state(button.bitmap());
    action->setCheckable(on.has_value());
    action->setChecked(on.value_or(false));
    action->setEnabled(button.enabled());
    if (auto* tool = qobject_cast<QToolButton*>(widgetForAction(action)))
        tool->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

}  // namespace host
