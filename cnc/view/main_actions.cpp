// The editing window's actions and the three places that show them: the main menu, the
// toolbar and the popup menu. An action keeps its documented name as objectName, its category
// as the property "category"; a command that fails ends with the failure shown, the window stays.
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <functional>

#include "base/ui/blended_image_list.h"
#include "base/ui/blended_toolbar.h"
#include "cnc/dialogs/project_properties_form.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/program_export.h"
#include "base/ui/guarded_handler.h"
#include "cnc/view/main_form.h"
#include "cnc/view/main_form_parts.h"
#include "cnc/view/templates_frame.h"
#include "cnc/view/viewer_frame.h"
#include "platform/runtime/text_case.h"

// Registers the resource that holds the action SVGs. It stays outside the anonymous namespace
// because Qt's Q_INIT_RESOURCE may not be used inside one.
static void init_action_icons() { Q_INIT_RESOURCE(main_form); }

namespace {

using Handler = std::function<void(TMainForm&)>;

// One row per action. create_actions turns each row into a QAction, and the row's name is both the
// SVG file name and the key that action() looks up.
struct ActionRow {
    const char* name;
    const char* caption;
    const char* category;
    Handler handler;
    // The action's checkable flag and initial checked state; the handlers never read the action's
    // own checked state.
    bool checkable = false;
    bool checked = false;
    // Only the value 1 is used: those rows join the exclusive views group, and 0 joins none.
    int group = 0;               // the radio group of the views
    // Used as both tooltip and status tip. For example, edit_add_helper shows its hint rather than
    // its caption.
    const char* hint = nullptr;  // the caption when none
    // Parsed by QKeySequence; a second shortcut is added next to the first, so both keys trigger
    // the action.
    const char* shortcut = nullptr;
    const char* second_shortcut = nullptr;
};

// The editor is looked up each time the command runs, not when the table is built. form.editor()
// is dereferenced, so it must be non-null then.
template <class Operation>
Handler on_editor(Operation operation) {
    return [operation](TMainForm& form) { operation(*form.editor()); };
}

// Writes the chosen view to the settings. For example, the Left row sets vLeft.
Handler view(TViewFrom value) {
    return [value](TMainForm& form) { form.config()->set_view_from(value); };
}

// Toggles a boolean setting by reading it through get and writing the negation through set at
// click time. If the action's check mark and the setting disagree, the setting decides.
Handler flip(bool (IConfigCNC::*get)(), void (IConfigCNC::*set)(bool)) {
    return [get, set](TMainForm& form) {
        IConfigCNC& config = *form.config();
        (config.*set)(!(config.*get)());
    };
}

// Runs a member handler of the form on the form the action belongs to.
Handler method(void (TMainForm::*handler)()) {
    return [handler](TMainForm& form) { (form.*handler)(); };
}

// Read when the command runs, so the adds use the view shown at that moment.
TViewFrom current_view(TMainForm& form) { return form.config()->get_view_from(); }

// Built once, on the first call, and kept for the program's life. Rows are created in this order,
// but the menu, toolbar and popup each list their own order.
const std::vector<ActionRow>& action_rows() {
    // The plain drill add uses the fixed point (20, 20, 0), while the "from view" adds use the
    // viewer's Mouse_World_Pos. The path line, arc and bezier adds pass the focused element to the
    // editor.
    static const std::vector<ActionRow> rows = {
        {"file_new", "New - clear", "File", method(&TMainForm::file_new_execute)},
        {"file_save", "Close", "File", method(&TMainForm::file_save_execute)},
        {"file_export_cnc", "Export to CNC - ON/Off", "File", method(&TMainForm::file_export_cnc_execute), true, true},
        {"file_inherited_generator_only", "Only incherited generator - ON/Off", "File",
         method(&TMainForm::file_inherited_generator_onlyExecute), true},
        {"file_rotate_in_cnc", "Rotate - ON/OFF", "File", method(&TMainForm::file_rotate_in_cnc_execute), true},
        {"file_show_part_works", "Show works in Tarvik - ON/OFF", "File",
         method(&TMainForm::file_show_part_works_execute), true},
        {"file_show_part_axis", "Show axis CNC in Tarvik - ON/OFF", "View",
         method(&TMainForm::file_show_part_axis_execute), true},
        {"edit_undo", "Undo", "Edit", method(&TMainForm::edit_undo_execute), false, false, 0, nullptr, "Ctrl+Z",
         "Alt+Backspace"},
        {"edit_redo", "Redo", "Edit", method(&TMainForm::edit_redo_execute), false, false, 0, nullptr, "Ctrl+Y",
         "Shift+Alt+Backspace"},
        {"edit_add_group", "Add group", "Edit", on_editor([](IEditorCNC& e) { e.add_group(); })},
        {"edit_add_drill", "Add drill", "Edit",
         [](TMainForm& f) { f.editor()->add_drill(current_view(f), float3(20, 20, 0)); }},
        {"edit_add_drill_from_view", "Add drill from view", "Edit",
         [](TMainForm& f) { f.editor()->add_drill(current_view(f), f.frame_viewer->Mouse_World_Pos); }},
        {"edit_add_line", "Add line", "Edit", on_editor([](IEditorCNC& e) { e.add_cut(); })},
        {"edit_add_line_from_view", "Add line from view", "Edit",
         [](TMainForm& f) { f.editor()->add_cut(current_view(f), f.frame_viewer->Mouse_World_Pos); }},
        {"edit_add_arc", "Add arc", "Edit", on_editor([](IEditorCNC& e) { e.add_arc(); })},
        {"edit_add_bezier", "Add bezier", "Edit", on_editor([](IEditorCNC& e) { e.add_bezier(); })},
        {"edit_add_helper", "Add helper", "Edit", on_editor([](IEditorCNC& e) { e.add_helper(); }), false, false, 0,
         "Add hepler"},
        {"edit_add_setup_group", "Add path group", "Edit", on_editor([](IEditorCNC& e) { e.add_setup_group(); })},
        {"edit_add_setup_line", "Add line path", "Edit", on_editor([](IEditorCNC& e) { e.add_cut(e.focused()); })},
        {"edit_add_setup_arc", "Add arc path", "Edit", on_editor([](IEditorCNC& e) { e.add_arc(e.focused()); })},
        {"edit_add_setup_bezier", "Add bezier path", "Edit",
         on_editor([](IEditorCNC& e) { e.add_bezier(e.focused()); })},
        {"edit_delete", "Delete", "Edit", on_editor([](IEditorCNC& e) { e.delete_focused(); })},
        {"edit_clone", "Clone", "Edit", on_editor([](IEditorCNC& e) { e.clone_focused(); })},
        {"edit_mirror_V", "Mirror vertical", "Edit", on_editor([](IEditorCNC& e) { e.mirror_vertical(); })},
        {"edit_mirror_H", "Mirror horizontal", "Edit", on_editor([](IEditorCNC& e) { e.mirror_horizontal(); })},
        {"edit_select_to_down", "Select / Deselect to down", "Edit",
         on_editor([](IEditorCNC& e) { e.toggle_export(); })},
        {"edit_add_to_templates", "Add group to templates", "Edit",
         [](TMainForm& f) { f.frame_templates->template_write(); }},
        {"edit_proj_properties", "Project properties", "Edit",
         [](TMainForm& f) { edit_project_properties(f.editor()->cnc()); }},
        {"edit_dimensioning_mode_x", "Dimension mode X", "Edit",
         method(&TMainForm::edit_dimensioning_mode_execute_x), true},
        {"edit_dimensioning_mode_y", "Dimension mode Y", "Edit",
         method(&TMainForm::edit_dimensioning_mode_execute_y), true},
        {"view_front", "Front", "View", view(vFront), true, true, 1},
        {"view_left", "Left", "View", view(vLeft), true, false, 1},
        {"view_down", "Down", "View", view(vDown), true, false, 1},
        {"view_right", "Right", "View", view(vRigth), true, false, 1},
        {"view_up", "Up", "View", view(vUp), true, false, 1},
        {"view_back", "Back", "View", view(vBack), true, false, 1},
        {"view_perspective", "Perspective", "View", view(vPerspective), true, false, 1},
        {"view_contour", "Draw a contour", "View",
         flip(&IConfigCNC::get_paint_contour, &IConfigCNC::set_paint_contour), true, true},
        {"view_direction", "Draw tool direction", "View",
         flip(&IConfigCNC::get_paint_directions, &IConfigCNC::set_paint_directions), true, true},
        {"view_axes", "Draw reference corner", "View", flip(&IConfigCNC::get_paint_axes, &IConfigCNC::set_paint_axes),
         true, true},
        {"view_help_lines", "Draw help lines", "View",
         flip(&IConfigCNC::get_paint_help_lines, &IConfigCNC::set_paint_help_lines), true, true},
        {"view_paint_dimensions", "Draw dimensions", "View",
         flip(&IConfigCNC::get_paint_dimensions, &IConfigCNC::set_paint_dimensions), true, true},
        {"view_refresh", "Refresh", "View", method(&TMainForm::view_refresh_execute)},
        {"options_tools", "Tools", "Options", method(&TMainForm::options_tools_execute)},
        {"options_consts", "Parameters", "Options", method(&TMainForm::options_consts_execute)},
        {"options_config", "Configuration", "Options", method(&TMainForm::options_config_execute)},
        {"help_about", "About", "Help", method(&TMainForm::help_about_execute)},
    };
    // Every caller gets the same vector, so names and handlers stay the same for the window's
    // whole life.
    return rows;
}

// An action's picture drawn from its SVG at the list's size.
QImage action_image(const char* name, QSize size) {
    // Premultiplied and cleared to transparent, so whatever the SVG leaves unpainted stays
    // see-through in the icon.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The resource path is built from the action's name. An action without its SVG gets a renderer
    // that draws nothing, which leaves a blank picture.
    QSvgRenderer svg(QStringLiteral(":/cnc_view/actions/%1.svg").arg(QLatin1String(name)));
    QPainter painter(&image);
    // The renderer scales the SVG to fill the whole image, for example to 16 × 16 for this list.
    svg.render(&painter);
    return image;
}

// Every action's command goes through ui::run_guarded, so a failure stops inside the command. The
// handler is borrowed only for the length of the call.
void run_command(const Handler& handler, TMainForm& form) {
    ui::run_guarded([&] { handler(form); });
}

// Puts the named actions into a menu in the given order, with a separator for every name beginning
// with '-'.
void add_actions(QMenu* to, TMainForm& form, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        // Only the first character is tested, so "-" is enough. Two separators in a row show as
        // one, because a QMenu collapses them by default.
        if (*name == '-')
            to->addSeparator();
        else
            to->addAction(form.action(name));
    }
}

}  // namespace

// Makes every action of the table as a child of the window, with its icon, shortcuts and handler.
// It must run before build_menu, build_toolbar and build_popup, which find the actions by name.
void TMainForm::create_actions() {
    init_action_icons();
    _images = new TBlendedImageList(QSize(16, 16));
    // All seven view rows join this group, so checking one view unchecks the others.
    auto* views = new QActionGroup(this);
    views->setExclusive(true);
    for (const ActionRow& row : action_rows()) {
        auto* a = new QAction(QString::fromUtf8(row.caption), this);
        a->setObjectName(row.name);
        a->setProperty("category", row.category);
        a->setToolTip(QString::fromUtf8(row.hint ? row.hint : row.caption));
        a->setStatusTip(a->toolTip());
        a->setCheckable(row.checkable);
        a->setChecked(row.checked);
        // Only rows with group 1 are added to the views group.
        if (row.group == 1) views->addAction(a);
        QList<QKeySequence> keys;
        if (row.shortcut) keys << QKeySequence(row.shortcut);
        if (row.second_shortcut) keys << QKeySequence(row.second_shortcut);
        // An empty list clears shortcuts, so rows without any get none.
        a->setShortcuts(keys);
        // Together with addAction below, each shortcut works from any widget of the window but not
        // from other windows.
        a->setShortcutContext(Qt::WindowShortcut);
        // The picture is added to the blended list, and the icon is made from the returned index.
        a->setIcon(_images->icon(_images->add(action_image(row.name, _images->size()))));
        // The handler is copied into the connection; each click runs it on this window through the
        // guard.
        connect(a, &QAction::triggered, this, [this, handler = row.handler] { run_command(handler, *this); });
        addAction(a);  // the shortcuts work wherever the focus is in the window
    }
}

// Finds a descendant by objectName, for example "edit_delete". It returns null when no object has
// that name.
QAction* TMainForm::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Fills the menu bar. The same QAction may appear in several menus and on the toolbar, and all of
// them share its checked and enabled state; for example, file_export_cnc is in both File and Edit.
void TMainForm::build_menu() {
    QMenu* file = menu->addMenu("File");
    file->setObjectName("menu_file");
    add_actions(file, *this, {"file_export_cnc", "file_new", "-"});
    // The Export submenu starts empty; fill_export_menu fills it.
    file_export_item = file->addMenu("Export");
    file_export_item->setObjectName("file_export_item");
    add_actions(file, *this, {"-", "file_save"});

    QMenu* edit = menu->addMenu("Edit");
    edit->setObjectName("menu_edit");
    // The doubled "-" shows as a single separator, because a QMenu collapses adjacent separators.
    add_actions(edit, *this,
                {"edit_undo", "edit_redo", "-", "edit_add_group", "edit_add_drill", "edit_add_line", "edit_add_arc",
                 "edit_add_bezier", "edit_add_helper", "-", "edit_add_setup_group", "edit_add_setup_line",
                 "edit_add_setup_arc", "edit_add_setup_bezier", "-", "-", "edit_delete", "edit_clone", "edit_mirror_V",
                 "edit_mirror_H", "-", "file_rotate_in_cnc", "-", "file_export_cnc", "file_inherited_generator_only",
                 "-"});

    QMenu* view = menu->addMenu("View");
    view->setObjectName("menu_view");
    add_actions(view, *this,
                {"view_front", "view_left", "view_down", "view_right", "view_up", "view_back", "view_perspective", "-",
                 "view_contour", "view_direction", "view_axes", "view_help_lines", "view_paint_dimensions", "-",
                 "view_refresh"});

    // The title reads "Option", as written here.
    QMenu* options = menu->addMenu("Option");
    options->setObjectName("menu_options");
    add_actions(options, *this, {"options_tools", "options_consts", "options_config"});

    QMenu* help = menu->addMenu("Help");
    help->setObjectName("menu_help");
    add_actions(help, *this, {"help_about"});
}

// Rebuilds the Export submenu from the registry and may be called again, because it clears the
// submenu first. Each key gives an uppercased caption and a raw name; for example, key ab gives
// "Export to AB" and file_export_ab.
void TMainForm::fill_export_menu() {
    file_export_item->clear();
    const auto registry = ExporterRegistry();
    for (int i = 0, n = registry->count(); i < n; ++i) {
        const std::string key = registry->get_key(i);
        QAction* item = file_export_item->addAction(
            QStringLiteral("Export to %1").arg(QString::fromStdString(rt::upper_case(key))));
        item->setObjectName(QStringLiteral("file_export_%1").arg(QString::fromStdString(key)));
        // The item keeps its registry index as its data.
        item->setData(i);
        // The index is captured by value. At click time the export runs with the editor's program
        // and the viewer, through the same guard as the other commands.
        connect(item, &QAction::triggered, this, [this, i] {
            run_command([i](TMainForm& f) { export_click(i, f.editor()->cnc(), f.frame_viewer); }, *this);
        });
    }
}

// Lays out the toolbar: a Close push button, then the actions in the listed order with separators,
// then object names and the no-hint mark on some buttons.
void TMainForm::build_toolbar() {
    toolbar->set_button_size(QSize(25, 25));
    toolbar->setIconSize(_images->size());
    BuSave = new QPushButton("Close", toolbar);
    BuSave->setObjectName("BuSave");
    BuSave->setFixedWidth(75);
    // Clicking the button does not take the keyboard focus away from the control that has it.
    BuSave->setFocusPolicy(Qt::NoFocus);
    // The button triggers the file_save action, so it runs the same guarded handler as the menu
    // item.
    connect(BuSave, &QPushButton::clicked, action("file_save"), &QAction::trigger);
    toolbar->addWidget(BuSave);
    const auto separator = "-";
    for (const char* name :
         {"file_new", "edit_proj_properties", separator, "edit_undo", "edit_redo", separator, "edit_add_group",
          "edit_add_drill", "edit_add_line", "edit_add_arc", "edit_add_bezier", "edit_add_helper", separator,
          "edit_add_setup_group", "edit_add_setup_line", "edit_add_setup_arc", "edit_add_setup_bezier", separator,
          "edit_dimensioning_mode_x", "edit_dimensioning_mode_y", separator, "edit_delete", "edit_clone",
          "edit_mirror_V", "edit_mirror_H", separator, "file_rotate_in_cnc", separator, "file_export_cnc", separator,
          "file_inherited_generator_only", separator, "edit_add_to_templates", separator, "view_contour",
          "view_direction", "view_axes", "view_help_lines", "view_paint_dimensions", separator, "options_tools",
          "options_consts", "options_config", separator, "file_show_part_works", "file_show_part_axis"}) {
        // Only the first character is tested, as in add_actions, so any name beginning with '-'
        // becomes a separator.
        if (*name == '-')
            toolbar->addSeparator();
        else
            toolbar->addAction(action(name));
    }
    const struct {
        const char* action;
        const char* button;
    } named[] = {
        {"edit_dimensioning_mode_x", "TbDimensioningModeX"},
        {"edit_dimensioning_mode_y", "TbDimensioningModeY"},
        {"file_rotate_in_cnc", "TbRotate"},
        {"file_export_cnc", "TbExportCNC"},
        {"file_inherited_generator_only", "TbInheritedGeneratorOnly"},
        {"view_contour", "TbPaintShapes"},
        {"view_direction", "TbPaintDirection"},
        {"view_axes", "TbPaintAxes"},
        {"view_help_lines", "TbPaintHelpLines"},
        {"view_paint_dimensions", "TbPaintDimensions"},
        {"file_show_part_works", "TbShowPartWorks"},
        {"file_show_part_axis", "TbShowPartAxis"},
    };
    // Each named action was added above, so widgetForAction finds its button to rename.
    for (const auto& n : named) toolbar->widgetForAction(action(n.action))->setObjectName(n.button);
    // These two buttons show no hint (the window's event filter drops their tooltips).
    for (const char* quiet : {"edit_proj_properties", "view_paint_dimensions"})
        toolbar->widgetForAction(action(quiet))->setProperty(no_hint_property, true);
}

// The popup is the only place that lists the "from view" adds and Select / Deselect to down; the
// menu and toolbar have neither.
void TMainForm::build_popup() {
    popup = new QMenu(this);
    popup->setObjectName("popup");
    add_actions(popup, *this,
                {"edit_add_group", "edit_add_drill", "edit_add_drill_from_view", "edit_add_line",
                 "edit_add_line_from_view", "-", "edit_add_setup_group", "edit_add_setup_line", "edit_add_setup_arc",
                 "edit_add_setup_bezier", "-", "edit_delete", "-", "edit_clone", "edit_mirror_V", "edit_mirror_H",
                 "edit_add_to_templates", "edit_select_to_down"});
}
