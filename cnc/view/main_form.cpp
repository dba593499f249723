/*
 * Builds the editing window and ties it to one editor and one settings object. The constructor
 * lays out the frames, then creates the actions, menus and input routing, and only then attaches
 * the settings and a new editor of the window's own, since config_changed and refresh_buttons look
 * up actions by name. A single FrameEvents object listens to both editor and settings through two
 * interfaces, and set_editor and set_config move it from the old source to the new. The frame
 * sizes come from the layout file on show and on each resize until a splitter is dragged;
 * form_hide stores them only after such a drag.
 */
#include "cnc/view/main_form.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QVBoxLayout>

#include "base/debug_log.h"
#include "base/ui/guarded_handler.h"
#include "base/event_registry.h"
#include "base/ui/blended_image_list.h"
#include "base/ui/blended_toolbar.h"
#include "cnc/config/config.h"
#include "cnc/dialogs/element_dialogs.h"
#include "cnc/model/program_globals.h"
#include "cnc/view/desktop.h"
#include "cnc/view/edit_part.h"
#include "cnc/view/editing_actions.h"
#include "cnc/view/status_line.h"
#include "cnc/view/console_frame.h"
#include "cnc/view/templates_frame.h"
#include "cnc/view/tree_frame.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"

namespace {

// Link names handed to ConnectEventTarget with the shared listener.
constexpr const char* editor_link = "editor -> TMainForm";
constexpr const char* config_link = "config -> TMainForm";

// Indexed by the view value: config_changed checks each action at view_actions[view], so the order
// must run from vFront to vPerspective.
constexpr const char* view_actions[] = {"view_front", "view_left",  "view_down",       "view_right",
                                        "view_up",    "view_back", "view_perspective"};
// Added in this order, so each tab's index equals its view value, which both config_changed and
// tabset_change rely on.
constexpr const char* view_tabs[] = {"Front", "Left", "Down", "Right", "Up", "Back", "Perspective"};

// A 1×1 minimum lets a splitter shrink the frame to a single pixel, because the splitters here
// never collapse their children.
template <class Frame>
Frame* frame_slot(const char* name, QWidget* parent) {
    auto* frame = new Frame(parent);
    frame->setObjectName(name);
    frame->setMinimumSize(1, 1);
    return frame;
}

}  // namespace

// Actions exist before set_config runs config_changed. refresh_buttons returns at once while no
// editor is attached; set_editor then enables the buttons for the new, empty program.
TMainForm::TMainForm(QWidget* parent) : TOverlayForm(parent), _events(make_object<FrameEvents>()) {
    build_layout();
    create_actions();
    build_menu();
    build_toolbar();
    build_popup();
    bind_input();
    fill_export_menu();
    // The callbacks are set before either listener is connected, so no event arrives at an empty
    // handler.
    _events->on_program_changed = [this] { refresh_buttons(); };
    _events->on_focus_changed = [this] { refresh_buttons(); };
    _events->on_config_changed = [this] { config_changed(); };
    set_config(GetConfig());
    _own_editor = make_object<CEditor>();
    _own_editor->set_entity_dialogs(new_element_dialogs());
    set_editor(_own_editor);
}

// The key hook goes first, so no key is routed to a window being taken apart. editor_modified is
// read while the editor is still attached, and a failing save_config is logged rather than thrown
// out of the destructor.
TMainForm::~TMainForm() {
    qApp->removeEventFilter(this);
    editor_modified = _editor && _editor->undo_buffer()->modified();
    set_editor(nullptr);
    if (_config) {
        try {
            _config->save_config();
        } catch (...) {
            log_current_exception();
        }
    }
    set_config(nullptr);
    _events->clear();
    _own_editor = nullptr;
    delete _images;
}

void TMainForm::build_layout() {
    setObjectName("TMainForm");
    setWindowTitle("Millplan");
    // Maximised where a window manager does it; the size it keeps where none does.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size() * 9 / 10);
    setWindowState(Qt::WindowMaximized);
    QFont tahoma("Tahoma");
    tahoma.setPointSize(8);
    setFont(tahoma);

    menu = new QMenuBar(this);
    menu->setObjectName("menu");
    setMenuBar(menu);
    toolbar = new TBlendedToolbar(this);
    toolbar->setObjectName("toolbar");
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, toolbar);

    // Its children are, in order, the tree (0), panel_view (1) and the template library (2); the
    // stretch factors and handle names below use these indices.
    splitter_sides = new QSplitter(Qt::Horizontal, this);
    splitter_sides->setObjectName("splitter_sides");
    splitter_sides->setOpaqueResize(true);
    splitter_sides->setChildrenCollapsible(false);
    setCentralWidget(splitter_sides);

    frame_tree = frame_slot<TTreeFrame>("frame_tree", splitter_sides);

    panel_view = new QWidget(splitter_sides);
    panel_view->setObjectName("panel_view");
    panel_view->setMinimumSize(1, 1);
    auto* view_layout = new QVBoxLayout(panel_view);
    view_layout->setContentsMargins(0, 0, 0, 0);
    view_layout->setSpacing(0);
    splitter_view = new QSplitter(Qt::Vertical, panel_view);
    splitter_view->setObjectName("splitter_view");
    splitter_view->setChildrenCollapsible(false);
    view_layout->addWidget(splitter_view, 1);

    auto* view_and_tabs = new QWidget(splitter_view);
    view_and_tabs->setMinimumSize(1, 1);
    auto* tabs_layout = new QVBoxLayout(view_and_tabs);
    tabs_layout->setContentsMargins(0, 0, 0, 0);
    tabs_layout->setSpacing(0);
    frame_viewer = new TViewerFrame(view_and_tabs);
    frame_viewer->setObjectName("frame_viewer");
    tabs_layout->addWidget(frame_viewer, 1);
    tabset = new QTabBar(view_and_tabs);
    tabset->setObjectName("tabset");
    tabset->setShape(QTabBar::RoundedSouth);
    tabset->setDrawBase(false);
    tabset->setExpanding(false);
    tabset->setFocusPolicy(Qt::NoFocus);
    for (const char* caption : view_tabs) tabset->addTab(caption);
    tabs_layout->addWidget(tabset);
    frame_console = frame_slot<TConsoleFrame>("frame_console", splitter_view);

    status_bar = new QStatusBar(panel_view);
    status_bar->setObjectName("status_bar");
    status_bar->setSizeGripEnabled(false);
    status_panel = new QLabel(status_bar);
    status_panel->setObjectName("status_panel");
    // The status text is capped at 500 pixels and may shrink to one.
    status_panel->setMaximumWidth(500);
    status_panel->setMinimumWidth(1);
    status_bar->addWidget(status_panel, 1);
    view_layout->addWidget(status_bar);

    frame_templates = new TTemplatesFrame(splitter_sides);
    frame_templates->setObjectName("frame_templates");
    frame_templates->setMinimumSize(1, 1);

    // The view takes what the window gains or loses; the frames keep their sizes.
    splitter_sides->setStretchFactor(0, 0);
    splitter_sides->setStretchFactor(1, 1);
    splitter_sides->setStretchFactor(2, 0);
    // A splitter's handle i sits before child i, so handle 1 lies between the tree and the view,
    // and handle 2 between the view and the templates.
    splitter_sides->handle(1)->setObjectName("splitter_left");
    splitter_sides->handle(2)->setObjectName("splitter_right");
    splitter_view->setStretchFactor(0, 1);
    splitter_view->setStretchFactor(1, 0);
    splitter_view->handle(1)->setObjectName("splitter_bottom");
    // The sizes of the form's design; the layout file's come when the window shows.
    splitter_sides->setSizes({415, 600, 400});
    splitter_view->setSizes({500, 100});
    for (QSplitter* splitter : {splitter_sides, splitter_view})
        connect(splitter, &QSplitter::splitterMoved, this, [this] { _sized_by_user = true; });
}

void TMainForm::set_editor(const ComPtr<IEditorCNC>& editor) {
    // The same events object is cast to the editor's event interface here and to the settings' one
    // in set_config.
    IInterface* listener = static_cast<IEditorCNC_events*>(_events.get());
    if (_editor) DisconnectEventTarget(_editor.get(), listener);
    _editor = editor;
    // The frames follow even a null editor. In that case the window stays disconnected and its
    // buttons are not refreshed.
    frame_tree->set_editor(editor);
    frame_console->set_editor(editor);
    frame_viewer->set_editor(editor);
    frame_templates->set_editor(editor);
    if (!_editor) return;
    ConnectEventTarget(_editor.get(), listener, editor_link);
    refresh_buttons();
}

void TMainForm::set_config(const ComPtr<IConfigCNC>& config) {
    IInterface* listener = static_cast<IConfigCNC_events*>(_events.get());
    if (_config) DisconnectEventTarget(_config.get(), listener);
    _config = config;
    if (!_config) return;
    ConnectEventTarget(_config.get(), listener, config_link);
    // Connecting runs config_changed at once, so the controls show the new settings without
    // waiting for a change.
    config_changed();
}

void TMainForm::set_entity_dialogs(const ComPtr<IEntityDialogs>& dialogs) { _own_editor->set_entity_dialogs(dialogs); }

void TMainForm::config_changed() {
    if (!_config) return;
    const int view = _config->get_view_from();
    // A view value outside vFront…vPerspective leaves the checked action and the tab as they were.
    if (view >= vFront && view <= vPerspective) {
        action(view_actions[view])->setChecked(true);
        tabset->setCurrentIndex(view);
    }
    const struct {
        const char* action;
        bool on;
    } switches[] = {
        {"view_contour", _config->get_paint_contour()},
        {"view_direction", _config->get_paint_directions()},
        {"view_axes", _config->get_paint_axes()},
        {"view_help_lines", _config->get_paint_help_lines()},
        {"view_paint_dimensions", _config->get_paint_dimensions()},
    };
    for (const auto& s : switches) action(s.action)->setChecked(s.on);
    // With dimensions not drawn, both dimensioning modes are disabled, while their checked state
    // is kept.
    const bool dimensions = _config->get_paint_dimensions();
    action("edit_dimensioning_mode_x")->setEnabled(dimensions);
    action("edit_dimensioning_mode_y")->setEnabled(dimensions);
    // The "from view" adds depend on the view as well as on the focus.
    refresh_buttons();
}

void TMainForm::refresh_buttons() {
    if (!_editor) return;
    // Without settings, the view counts as not the front one.
    const bool front = _config && _config->get_view_from() == vFront;
    const auto enabled = enabled_editing_actions(_editor->focused(), front);
    // Each editing action is enabled exactly when its name is in the set worked out from the
    // focused element and the view.
    for (const std::string_view name : editing_action_names) action(name.data())->setEnabled(enabled.contains(name));
    const ComPtr<IUndoBuffer> undo = _editor->undo_buffer();
    action("edit_undo")->setEnabled(undo->can_undo());
    action("edit_redo")->setEnabled(undo->can_redo());
}

void TMainForm::file_button_export_cnc_refresh() {
    action("file_export_cnc")->setChecked(_editor->cnc()->get_exportToCnc());
}

void TMainForm::file_button_inherited_generator_only_refresh() {
    action("file_inherited_generator_only")->setChecked(_editor->cnc()->get_inherited_generator_only());
}

void TMainForm::file_button_rotate_cnc_refresh() {
    action("file_rotate_in_cnc")->setChecked(_editor->cnc()->get_plate()->get_rotateInCnc());
}

void TMainForm::file_button_entity_show_works_refresh() {
    action("file_show_part_works")->setChecked(_editor->cnc()->get_plate()->get_show_part_works());
}

void TMainForm::file_button_entity_show_axis_refresh() {
    action("file_show_part_axis")->setChecked(_editor->cnc()->get_plate()->get_show_part_axis());
}

// Every flag is reset at once, as undo and redo may change any of them.
void TMainForm::refresh_flag_buttons() {
    file_button_export_cnc_refresh();
    file_button_inherited_generator_only_refresh();
    file_button_rotate_cnc_refresh();
    file_button_entity_show_works_refresh();
    file_button_entity_show_axis_refresh();
}

void TMainForm::setup_cameras() { ::setup_cameras(frame_viewer->view_scene(), *_editor->cnc()); }

void TMainForm::StatusBarRefresh() { status_panel->setText(QString::fromStdString(plate_size_text(plate_size))); }

void TMainForm::showEvent(QShowEvent* event) {
    TOverlayForm::showEvent(event);
    // Spontaneous events come from the window system, for example on minimising. The layout is
    // loaded and saved only when the application itself shows or hides the window.
    if (!event->spontaneous()) ui::run_guarded([this] { form_show(); });
}

void TMainForm::hideEvent(QHideEvent* event) {
    TOverlayForm::hideEvent(event);
    if (!event->spontaneous()) ui::run_guarded([this] { form_hide(); });
}

void TMainForm::form_show() {
    // The settings are announced again so that the controls follow their current values. The flag
    // is cleared before apply_layout, so the stored sizes take effect once more.
    if (_config) _config->notify_config_changed();
    DesktopInstance().load();
    _sized_by_user = false;
    apply_layout();
    // The view takes the keys first; a tree that took the focus would focus its first element.
    frame_viewer->viewer()->setFocus(Qt::OtherFocusReason);
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    TOverlayForm::resizeEvent(event);
    // The window reaches its size after it shows (maximised by the window manager): the frames
    // take the stored sizes again until the user drags a splitter.
    if (isVisible() && !_sized_by_user) apply_layout();
}

void TMainForm::apply_layout() {
    const TDesktop& desktop = DesktopInstance();
    // The screen the window is on, or the primary one, or the window's own size when neither is
    // known.
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableGeometry().size() : size();
    const TDskData sizes = fit_to_screen(desktop.data(), room.width(), room.height());
    // The view takes exactly what is left, so that the splitters keep the frames' sizes whole
    // (a splitter spreads a surplus or a lack over every pane).
    const int width = splitter_sides->width() - 2 * splitter_sides->handleWidth();
    // Only one handle separates the view from the console, so a 900 px splitter with a 100 px
    // console gives the view 895 − 100 = 795.
    const int height = splitter_view->height() - splitter_view->handleWidth();
    splitter_sides->setSizes(
        {sizes.tree_width, std::max(1, width - sizes.tree_width - sizes.templates_width), sizes.templates_width});
    splitter_view->setSizes({std::max(1, height - sizes.console_height), sizes.console_height});
}

void TMainForm::form_hide() {
    TDesktop& desktop = DesktopInstance();
    // Sizes only the window imposed (a window too small for the stored ones) are not the user's.
    if (_sized_by_user) {
        desktop.set_frame_tree_width(frame_tree->width());
        desktop.set_frame_templates_width(frame_templates->width());
        desktop.set_frame_console_height(frame_console->height());
    }
    // Without a drag the layout file is still saved, with the sizes it loaded.
    desktop.save();
}
