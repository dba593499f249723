// The editing window's own commands: the program-level switches, the plate's rotation in the
// machine, undo and redo, the dimensioning modes and the option dialogs. The element commands
// are single editor calls (main_actions.cpp).
#include "base/tapi/host_status.h"
#include "base/update_lock.h"
#include "cnc/config/config.h"
#include "cnc/config/message_form.h"
#include "cnc/config/parameters.h"
#include "cnc/dialogs/config_form.h"
#include "cnc/dialogs/parameters_form.h"
#include "cnc/dialogs/select_tool.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/outline_technology.h"
#include "cnc/storage/plate_outline.h"
#include "cnc/view/dimension_commands.h"
#include "cnc/view/main_form.h"
#include "cnc/view/templates_frame.h"
#include "cnc/view/viewer_frame.h"

namespace {

// The part property that holds the plate outline's segments as XML text while a rotation rebuilds
// the outline.
constexpr const char* outline_property = "CNC.outline.segment_xml";

// The first top-level outline group: the plate outline.
ComPtr<IOutlineGroupCNC> plate_outline(IProgramCNC& program) {
    // Returns the first item that answers to the outline-group interface; an empty program, or one
    // without such an item, gives null.
    for (int i = 0, n = program.get_count(); i < n; ++i)
        if (auto outline = query<IOutlineGroupCNC>(program.get_item(i))) return outline;
    return nullptr;
}

ComPtr<IPropertyList> part_properties(const ComPtr<IPartEntity>& part) {
    return ole_get(part, &IPartEntity::GetProperties);
}

}  // namespace

// Runs after a flag changes: the buffer is marked modified first, then a snapshot records the new
// state, both inside the program's update scope held to the method's end.
void TMainForm::record_flag_change() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    const ComPtr<IUndoBuffer> undo = _editor->undo_buffer();
    UpdateScope update(program.get());
    undo->set_modified(true);
    undo->snapshot(true);
}

void TMainForm::file_new_execute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    // The focus is cleared before the works go, so that no removed element stays focused.
    _editor->set_focused(nullptr);
    program->clear_works();
    program->clear_dimensions();
    frame_viewer->refresh_opengl_view_dimensions();
    _editor->undo_buffer()->snapshot(true);
    // The program told its listeners of the change before the snapshot made it undoable.
    refresh_buttons();
}

// Ends the modal showing with result 1; nothing is written here.
void TMainForm::file_save_execute() { set_modal_result(1); }

void TMainForm::file_export_cnc_execute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    // The button is then set from the program, so it shows the stored value and not its own
    // toggled state.
    program->set_exportToCnc(!program->get_exportToCnc());
    file_button_export_cnc_refresh();
    record_flag_change();
    refresh_buttons();
}

void TMainForm::file_inherited_generator_onlyExecute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    program->set_inherited_generator_only(!program->get_inherited_generator_only());
    file_button_inherited_generator_only_refresh();
    record_flag_change();
    refresh_buttons();
}

void TMainForm::file_show_part_works_execute() {
    const ComPtr<IPlateCNC> plate = _editor->cnc()->get_plate();
    const bool on = !plate->get_show_part_works();
    plate->set_show_part_works(on);
    // The new value goes to the plate always, and to the host part's properties as "-1" or "0"
    // only when a part is attached.
    if (const ComPtr<IPartEntity> part = plate->get_trvkPart())
        ole_call(part_properties(part), &IPropertyList::SetValue, std::string("CNC.show_part_works"),
                 std::string(on ? "-1" : "0"));
    file_button_entity_show_works_refresh();
    record_flag_change();
    refresh_buttons();
    StatusBarRefresh();
}

void TMainForm::file_show_part_axis_execute() {
    const ComPtr<IPlateCNC> plate = _editor->cnc()->get_plate();
    const bool on = !plate->get_show_part_axis();
    plate->set_show_part_axis(on);
    if (const ComPtr<IPartEntity> part = plate->get_trvkPart())
        ole_call(part_properties(part), &IPropertyList::SetValue, std::string("CNC.show_part_axis"),
                 std::string(on ? "-1" : "0"));
    file_button_entity_show_axis_refresh();
    record_flag_change();
    refresh_buttons();
    StatusBarRefresh();
}

// Flips the plate's rotation and rebuilds the plate outline from the part's contour. The old
// outline is saved as XML in the part's properties before the plate changes, and is read into the
// new outline afterwards.
void TMainForm::file_rotate_in_cnc_execute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    const ComPtr<IPlateCNC> plate = program->get_plate();
    const ComPtr<IPartEntity> part = plate->get_trvkPart();
    // The outline is rebuilt from the part's contour: without the part there is no rotation.
    const ComPtr<INPart> native = query<INPart>(part);
    if (!native) {
        // The plate's flag is still unchanged, so the button only returns to it.
        file_button_rotate_cnc_refresh();
        return;
    }
    const ComPtr<IPropertyList> properties = part_properties(part);
    plate->set_rotateInCnc(!plate->get_rotateInCnc());
    const ComPtr<IOutlineGroupCNC> old_outline = plate_outline(*program);
    // With no old outline nothing is saved, and nothing is read back below.
    if (old_outline)
        ole_call(properties, &IPropertyList::SetValue, std::string(outline_property), outline_to_xml_text(old_outline));
    update_plate_size(plate);
    _editor->refresh();
    frame_viewer->refresh_opengl_view();
    frame_viewer->refresh_opengl_view_dimensions();
    file_button_export_cnc_refresh();
    file_button_inherited_generator_only_refresh();
    file_button_rotate_cnc_refresh();
    // The old segments go before the new outline is built from the contour list.
    remove_outline_segments(program);
    const ComPtr<IOutlineGroupCNC> outline = make_plate_outline(native->GetContourList(), program);
    // The XML is applied only when an old outline was saved and the new one was built.
    if (old_outline && outline)
        read_outline_xml(outline, ole_get(properties, &IPropertyList::GetValue, std::string(outline_property)));
    file_button_rotate_cnc_refresh();
    frame_viewer->refresh_opengl_view();
    _editor->refresh();
    frame_viewer->refresh_opengl_view_dimensions();
    record_flag_change();
    // record_flag_change has just added a step, so undo is enabled here without a full
    // refresh_buttons.
    action("edit_undo")->setEnabled(_editor->undo_buffer()->can_undo());
    StatusBarRefresh();
}

void TMainForm::edit_undo_execute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    // The part taken before undo is set on the plate after it, so the restored state keeps the
    // same part. The plate size, flags and dimensioning then follow.
    const ComPtr<IPartEntity> part = program->get_plate()->get_trvkPart();
    _editor->undo_buffer()->undo();
    const ComPtr<IPlateCNC> plate = program->get_plate();
    plate->set_trvkPart(part);
    update_plate_size(plate);
    frame_viewer->refresh_opengl_view();
    refresh_flag_buttons();
    StatusBarRefresh();
    reset_dimensioning();
}

void TMainForm::edit_redo_execute() {
    const ComPtr<IProgramCNC> program = _editor->cnc();
    // Kept across redo in the same way as in undo.
    const ComPtr<IPartEntity> part = program->get_plate()->get_trvkPart();
    _editor->undo_buffer()->redo();
    const ComPtr<IPlateCNC> plate = program->get_plate();
    plate->set_trvkPart(part);
    refresh_flag_buttons();
    update_plate_size(plate);
    frame_viewer->refresh_opengl_view();
    StatusBarRefresh();
    reset_dimensioning();
}

void TMainForm::edit_dimensioning_mode_execute_x() {
    toggle_dimensioning_mode_X();
    refresh_dimensioning_buttons();
}

void TMainForm::edit_dimensioning_mode_execute_y() {
    toggle_dimensioning_mode_Y();
    refresh_dimensioning_buttons();
}

void TMainForm::refresh_dimensioning_buttons() {
    // The buttons show the settings' values, not the state of the toggled action.
    action("edit_dimensioning_mode_x")->setChecked(_config->get_dimensioning_mode_X());
    action("edit_dimensioning_mode_y")->setChecked(_config->get_dimensioning_mode_Y());
    frame_viewer->refresh_opengl_view();
}

void TMainForm::view_refresh_execute() { MarkChanged(_editor->cnc().get(), 0); }

void TMainForm::options_tools_execute() {
    // The chosen tool lands in a local that is dropped; the dialog opens with an undefined type
    // and an empty name.
    TTool tool;
    select_tool(ttUndefined, "", tool);
}

void TMainForm::options_consts_execute() {
    // The view is refreshed only when the dialog returns true.
    if (edit_parameters()) view_refresh_execute();
}

void TMainForm::options_config_execute() {
    // The templates' folder may have changed.
    if (execute_config_dialog()) frame_templates->fill_tree();
}

void TMainForm::help_about_execute() {
    show_message_form(
        "About - v112 - Force inherited - solved. OFF - BLUM import ALFA. TARVIK 7.08 (64) date: 00:00 12.03.2024 "
        "00:00 - File version - 6",
        false, false);
}
