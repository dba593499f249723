#include "base/ui/validate_ui.h"

#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include "base/ui/balloon_hint.h"

namespace {

QPointer<TBalloonHint>& balloon() {
    static QPointer<TBalloonHint> instance;
    return instance;
}

// Brings every page that holds the control to the front, so that it can be seen and focused.
void show_control(QWidget* control) {
    for (QWidget *child = control, *parent = control->parentWidget(); parent;
         child = parent, parent = parent->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(parent->parentWidget()); tabs && tabs->indexOf(child) >= 0)
            tabs->setCurrentWidget(child);
        else if (auto* stack = qobject_cast<QStackedWidget*>(parent))
            stack->setCurrentWidget(child);
    }
}

}  // namespace

TBalloonHint& validation_balloon() {
    if (!balloon()) balloon() = new TBalloonHint();
    return *balloon();
}

ComPtr<IValidateUI> NewBalloonValidateUI(bool autoFocus) { return make_object<TBalloonValidateUI>(autoFocus); }

void TBalloonValidateUI::showError(QWidget* control, const std::string& text, const std::string& title) {
    if (!control) return;
    if (fAutoFocus) {
        show_control(control);
        control->setFocus(Qt::OtherFocusReason);
    }
    TBalloonHint& hint = validation_balloon();
    // Owned by the control's window from now on, so it goes when that window goes.
    if (hint.parentWidget() != control->window()) hint.setParent(control->window(), hint.windowFlags());
    hint.set_text(QString::fromStdString(text));
    hint.set_title(title.empty() ? QStringLiteral("Invalid data") : QString::fromStdString(title));
    hint.set_icon(bhWarningIcon);
    // The stem points at the middle of the control's right edge.
    hint.show_at(control->mapToGlobal(QPoint(control->width(), control->height() / 2)));
}
