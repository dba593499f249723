#include "platform/host/gui/plugin_toolbar.h"

#include <QAction>
#include <cstdlib>

#include "platform/host/gui/button_icon.h"

namespace host {

namespace {

// What shows under a button's icon: its caption, or, for a plug-in that gave none, its hint,
// broken into two lines at the blank nearest the middle so that the buttons stay narrow.
QString label_of(const CToolBarButton& button) {
    QString text = QString::fromStdString(button.caption().empty() ? button.hint() : button.caption());
    int best = -1;
    for (int i = text.indexOf(' '); i >= 0; i = text.indexOf(' ', i + 1))
        if (best < 0 || std::abs(i - text.size() / 2) < std::abs(best - text.size() / 2)) best = i;
    if (best >= 0 && text.size() > 12) text[best] = '\n';
    return text;
}

}  // namespace

PluginToolBar::PluginToolBar(CToolBar& toolbar, Click click, QWidget* parent)
    : QToolBar("Plug-ins", parent), _toolbar(toolbar), _click(std::move(click)) {
    setObjectName("hostToolBar");
    setIconSize(QSize(32, 32));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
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
    action->setText(label_of(button));
    action->setToolTip(QString::fromStdString(button.hint()));
    action->setIcon(button_icon(button.bitmap()));
    const std::optional<bool> on = switch_state(button.bitmap());
    action->setCheckable(on.has_value());
    action->setChecked(on.value_or(false));
    action->setEnabled(button.enabled());
}

}  // namespace host
