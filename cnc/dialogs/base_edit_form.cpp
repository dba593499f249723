#include "cnc/dialogs/base_edit_form.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "base/ui/content_scroll_area.h"
#include "base/ui/guarded_handler.h"
#include "base/ui/qt_toolkit_binding.h"
#include "cnc/dialogs/base_edit_frame.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/wrong_value.h"

namespace {

bool in_series_frame(const QWidget* control) {
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->objectName() == QLatin1String("frame_series")) return true;
    return false;
}

}  // namespace

TBaseEditForm::TBaseEditForm(QWidget* parent)
    : TValidatingForm(parent), PaLeft(new QWidget(this)), frame_buttons(new TButtonsFrame(PaLeft)),
      _left_scroll(new TContentScrollArea(new QWidget, PaLeft)), _left_layout(new QVBoxLayout(_left_scroll->widget())) {
    PaLeft->setObjectName("PaLeft");
    _left_scroll->setObjectName("PaLeftScroll");
    _left_scroll->widget()->setObjectName("PaLeftBlocks");
    // The blocks scroll to the focused control; the area itself takes no focus, so a click
    // beside the controls leaves the focus, and its help, where they were.
    _left_scroll->setFocusPolicy(Qt::NoFocus);
    _left_layout->setContentsMargins(0, 0, 0, 0);
    _left_layout->addStretch();
    // On a small screen the blocks scroll; OK and Cancel stay in sight below them.
    auto* left = new QVBoxLayout(PaLeft);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(_left_scroll, 1);
    left->addWidget(frame_buttons);
    auto* main = new QHBoxLayout(this);
    main->setContentsMargins(6, 6, 6, 0);
    main->addWidget(PaLeft);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    _focus_link = connect(qApp, &QApplication::focusChanged, this, ui::guarded(this, &TBaseEditForm::focus_moved));
}

TBaseEditForm::~TBaseEditForm() {
    // Freeing the controls moves the focus, which must not reach a half-destroyed dialog.
    disconnect(_focus_link);
    detach_frames(this);
}

bool TBaseEditForm::run(const ComPtr<IEditorCNC>& editor) {
    // Centred over the window that opened it (the main window), else over the host's.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner) owner = ui::host_window();
    if (owner && owner != this) setParent(owner, windowFlags());
    set_editor(editor);
    focus_blocks_first();
    // The window's class name, without a namespace.
    const QString name = QString::fromLatin1(metaObject()->className()).section("::", -1);
    const int result = rt::ui().show_modal(name.toStdString(), [this] { return exec(); });
    detach_frames(this);
    return result == rt::mr_ok;
}

void TBaseEditForm::set_editor(const ComPtr<IEditorCNC>& editor) {
    if (editor == _editor) return;
    _editor = editor;
    for (TBaseEditFrame* frame : findChildren<TBaseEditFrame*>()) frame->set_editor(editor);
    apply_read_only();
}

// OK and Cancel are made before the blocks, so they would lead the tab order and take the
// focus when the dialog opens, and the help would describe OK as if it were a value.
void TBaseEditForm::focus_blocks_first() {
    QWidget* blocks = _left_scroll->widget();
    std::vector<QWidget*> controls;
    for (QWidget* w = blocks->nextInFocusChain(); w != blocks && w != this; w = w->nextInFocusChain())
        if (blocks->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) controls.push_back(w);
    if (controls.empty()) return;
    QWidget::setTabOrder(controls.back(), frame_buttons->button_ok);
    QWidget::setTabOrder(frame_buttons->button_ok, frame_buttons->button_cancel);
    if (focusWidget()) return;  // a dialog that chose its own
    for (QWidget* control : controls)
        if (control->isEnabled() && control->isVisibleTo(this)) {
            control->setFocus(Qt::TabFocusReason);
            return;
        }
}

ComPtr<IEntityCNC> TBaseEditForm::entity() const { return _editor ? _editor->focused() : nullptr; }

void TBaseEditForm::apply_read_only() {
    PaLeft->setEnabled(true);
    const ComPtr<IEntityCNC> e = entity();
    if (!e || !(e->get_total_resultant() || e->get_is_inherited())) return;
    for (QWidget* control : findChildren<QWidget*>()) control->setEnabled(false);
    for (QWidget* usable : {PaLeft, static_cast<QWidget*>(frame_buttons), frame_buttons->panel_buttons,
                            static_cast<QWidget*>(frame_buttons->button_cancel)})
        usable->setEnabled(true);
    // The blocks stay disabled, but can be scrolled into sight.
    QScrollBar* bar = _left_scroll->verticalScrollBar();
    for (QWidget* scrolling : {static_cast<QWidget*>(_left_scroll), _left_scroll->viewport(), _left_scroll->widget(),
                               bar->parentWidget(), static_cast<QWidget*>(bar)})
        scrolling->setEnabled(true);
}

void TBaseEditForm::add_to_left(QWidget* block) { _left_layout->insertWidget(_left_layout->count() - 1, block); }

void TBaseEditForm::add_validator(Validator validator) { _validators.push_back(std::move(validator)); }

void TBaseEditForm::set_description(TDescriptionFrame* frame, int form_kind, int series_offset) {
    _description = frame;
    _help_kind = form_kind;
    _series_offset = series_offset;
    layout()->addWidget(frame);
    if (_editor) frame->set_editor(_editor);
}

void TBaseEditForm::done(int result) {
    if (result == rt::mr_ok && !values_valid()) return;
    TValidatingForm::done(result);
}

void TBaseEditForm::reject() { done(rt::mr_cancel); }

bool TBaseEditForm::values_valid() {
    if (!IsFormDataValid()) return false;
    for (const Validator& validator : _validators)
        if (const TWrongValue wrong = validator(); wrong.control) {
            show_wrong_value(wrong.control, wrong.reason);
            return false;
        }
    return true;
}

void TBaseEditForm::focus_moved(QWidget*, QWidget* now) {
    if (!now || now->window() != this) return;
    // Also a control focused by a check that refused OK.
    if (_left_scroll->widget()->isAncestorOf(now)) _left_scroll->ensureWidgetVisible(now, 8, 8);
    QPointer<QWidget> left = std::exchange(_prior, now);
    if (left && left != now) ValidateLeave(left, NewBalloonValidateUI(true).get());
    // A refusal has put the focus back on the control in error, and shown its help.
    if (QApplication::focusWidget() == now) show_help(now);
}

int TBaseEditForm::help_tag(const QWidget* control) const { return TBaseEditFrame::tag_of(control); }

void TBaseEditForm::show_focus_help() {
    if (QWidget* focused = QApplication::focusWidget(); focused && focused->window() == this) show_help(focused);
}

void TBaseEditForm::show_help(const QWidget* control) {
    if (!_description) return;
    const int tag = help_tag(control);
    _description->fill_description(_help_kind, tag);
    if (in_series_frame(control)) _description->fill_description(_help_kind, tag + _series_offset);
}

QWidget* TBaseEditForm::add_distance_panel() {
    auto* panel = new QWidget(PaLeft);
    panel->setObjectName("_PaDistance");
    panel->setFixedHeight(38);
    panel->setEnabled(false);
    add_to_left(panel);
    return panel;
}
