/*
 * Runs one modal editing session for a host part. open_part loads the part's program into the
 * form's editor and sets up undo, the cameras and the window. edit_part then shows the form while
 * a WindowOpen guard marks the window open. Afterwards it asks about export, writes the program
 * back into the part and passes the export flag to the host.
 */
#include "cnc/view/edit_part.h"

#include <QApplication>
#include <memory>

#include "base/tapi/host_status.h"
#include "base/ui/qt_toolkit_binding.h"
#include "cnc/dialogs/my_message_dlg_form.h"
#include "cnc/storage/part_storage.h"
#include "cnc/view/main_form.h"
#include "cnc/view/view_cameras.h"
#include "cnc/view/viewer_frame.h"
#include "platform/runtime/exception.h"
#include "platform/runtime/ui_service.h"

bool editor_modified = false;

namespace {

// Only WindowOpen sets and clears this flag.
bool window_open = false;

class WindowOpen {
public:
    WindowOpen() { window_open = true; }
    // The destructor clears the flag even when the modal call throws.
    ~WindowOpen() { window_open = false; }
    WindowOpen(const WindowOpen&) = delete;
    WindowOpen& operator=(const WindowOpen&) = delete;
};

// The question asked when an edited program is not marked for export.
bool user_wants_export() {
    // Only a Yes answer counts as wanting the export.
    return my_message_dlg("Warning!\nThe item was edited\nDo you want to export it to CNC?") == rt::mr_yes;
}

}  // namespace

bool editing_window_open() { return window_open; }

void open_part(TMainForm& form, const ComPtr<IPartEntity>& part, const ComPtr<INProject>& project) {
    const ComPtr<IProgramCNC> program = form.editor()->cnc();
    read_cnc_from_part(program, part, project);
    // Marking the dimensions unchanged after loading keeps the first mouse release from recording
    // the load as an undo step.
    program->get_dimensions()->set_is_changed(false);
    form.setup_cameras();
    setup_axes_camera(form.frame_viewer->view_scene(), *program);
    // Editing starts with nothing to undo and nothing changed.
    const ComPtr<IUndoBuffer> undo = form.editor()->undo_buffer();
    undo->snapshot(true);
    undo->set_modified(false);
    form.setWindowTitle(QString::fromStdString("Millplan. - " + program->get_name()));
    form.StatusBarRefresh();
    form.config()->set_view_from(program->get_camera()->get_view_from());
    form.refresh_flag_buttons();
    // Error flags are checked last, on the fully loaded program.
    program->check_all_errors();
}

void edit_part(const ComPtr<IPartEntity>& part, const ComPtr<IApplication>& application) {
    // A QCoreApplication without widgets fails here, before any form exists.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        throw Exception("The CNC program editor needs the host's window toolkit");
    // The unique_ptr frees the form if anything below throws.
    const auto form = std::make_unique<TMainForm>(ui::host_window());
    open_part(*form, part, query<INProject>(ole_get(application, &IApplication::GetNativeProject)));
    {
        WindowOpen open;
        rt::ui().show_modal("TMainForm", [&form] { return form->ShowModal(); });
    }
    const ComPtr<IProgramCNC> program = form->editor()->cnc();
    // The question is asked only when an edit can be undone and export is not already set.
    if (form->editor()->undo_buffer()->can_undo() && !program->get_exportToCnc() && user_wants_export())
        program->set_exportToCnc(true);
    // The edit is stored first: nothing after it may lose it.
    write_cnc_to_part(program, part);
    // The host flag is set only when the part exposes both INEntity and INPartExportFlag;
    // otherwise nothing happens.
    if (const auto flag = query<INPartExportFlag>(query<INEntity>(part))) flag->SetExportFlag(program->get_exportToCnc());
}
