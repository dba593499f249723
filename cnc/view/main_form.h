#pragma once
// millplan's editing window for the CNC program of one host part: the model tree on the left,
// the 3-D view with its view tabs, console and status bar in the middle, the template library
// on the right, and a menu, a toolbar and a popup menu sharing one list of actions. Every change
// goes through the window's editor; the window follows the editor and the settings and keeps
// its controls in step (refresh_buttons, the flag buttons, config_changed).
//
// The edit button of the host's toolbar runs edit_part (edit_part.h), which loads the part's
// program, shows the window modally and writes the program back when it closes.
#include <QPointer>

#include "base/ui/overlay_form.h"
#include "cnc/config/config_interface.h"
#include "cnc/editor/editor.h"
#include "cnc/view/frame_events.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QToolButton;
class TBlendedImageList;
class TBlendedToolbar;
class TConsoleFrame;
class TTemplatesFrame;
class TTreeFrame;
class TViewerFrame;

class TMainForm : public TOverlayForm {
    Q_OBJECT
public:
    // The window with a new, empty program in its own editor, listening to the settings.
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    const ComPtr<IEditorCNC>& editor() const { return _editor; }
    // Detaches the window and its frames from the editor held and attaches them to this one.
    void set_editor(const ComPtr<IEditorCNC>& editor);
    const ComPtr<IConfigCNC>& config() const { return _config; }
    void set_config(const ComPtr<IConfigCNC>& config);
    // The property dialogs the window's own editor opens.
    void set_entity_dialogs(const ComPtr<IEntityDialogs>& dialogs);

    // The settings shown in the window: the current view's action and tab, the drawing switches,
    // the dimensioning modes' availability.
    void config_changed();
    // The editing actions enabled from the focused element, undo and redo from the undo buffer.
    void refresh_buttons();
    // Each flag's action and toolbar button from the program or its plate.
    void file_button_export_cnc_refresh();
    void file_button_inherited_generator_only_refresh();
    void file_button_rotate_cnc_refresh();
    void file_button_entity_show_works_refresh();
    void file_button_entity_show_axis_refresh();
    void refresh_flag_buttons();
    // The view's cameras placed around the program's plate (the shared plate size must be the
    // program's), then the program's stored camera on the camera of its view.
    void setup_cameras();
    // "LPX=… LPY=… LPZ=…" from the shared plate size.
    void StatusBarRefresh();

    // Command handlers (main_commands.cpp); the actions call them.
    void file_new_execute();
    void file_save_execute();
    void file_export_cnc_execute();
    void file_inherited_generator_onlyExecute();
    void file_rotate_in_cnc_execute();
    void file_show_part_works_execute();
    void file_show_part_axis_execute();
    void edit_undo_execute();
    void edit_redo_execute();
    void edit_dimensioning_mode_execute_x();
    void edit_dimensioning_mode_execute_y();
    void view_refresh_execute();
    void options_tools_execute();
    void options_consts_execute();
    void options_config_execute();
    void help_about_execute();

    // Input routing (main_input.cpp).
    void tabset_change(int index);
    void frame_tree_mouse_up(Qt::MouseButton button, const QPoint& global_position);
    void frame_tree_mouse_enter();
    // A rename finished in the tree: the tree stores it, the commands follow.
    void frame_tree_new_text(const ComPtr<IEntityCNC>& element, const std::string& text);
    void gl_viewer_mouse_enter();
    void gl_viewer_mouse_up();

    // The action of that name (nil when there is none).
    QAction* action(const char* name) const;

    TBlendedToolbar* toolbar = nullptr;
    QPushButton* BuSave = nullptr;
    TTreeFrame* frame_tree = nullptr;
    QSplitter* splitter_sides = nullptr;  // holds the tree, panel_view and the template library
    QWidget* panel_view = nullptr;
    QSplitter* splitter_view = nullptr;  // holds the view with its tabs, and the console
    TViewerFrame* frame_viewer = nullptr;
    QTabBar* tabset = nullptr;
    TConsoleFrame* frame_console = nullptr;
    QStatusBar* status_bar = nullptr;
    QLabel* status_panel = nullptr;
    TTemplatesFrame* frame_templates = nullptr;
    QMenuBar* menu = nullptr;
    QMenu* popup = nullptr;
    QMenu* file_export_item = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build_layout();
    // The actions with their menu, toolbar and popup (main_actions.cpp).
    void create_actions();
    void build_menu();
    void build_toolbar();
    void build_popup();
    void fill_export_menu();
    void bind_input();
    void form_show();
    void form_hide();
    // The three frame sizes from the layout file, fitted to the screen.
    void apply_layout();
    // The flag commands' common end: the change recorded as an undo step that keeps the program
    // counted as changed, whatever undo does later.
    void record_flag_change();
    // The two mode buttons from the settings, and the view drawn again.
    void refresh_dimensioning_buttons();
    // A key for the view while the pointer is over it (the window's application-wide key hook).
    bool route_key_to_viewer(QObject* watched, QEvent* event);

    ComPtr<CEditor> _own_editor;  // made with the window; its dialogs are the window's
    ComPtr<IEditorCNC> _editor;
    ComPtr<IConfigCNC> _config;
    ComPtr<FrameEvents> _events;
    bool _lock = false;  // the view tabs set the current view themselves
    bool _sized_by_user = false;  // a splitter was dragged since the window showed
    TBlendedImageList* _images = nullptr;
};
