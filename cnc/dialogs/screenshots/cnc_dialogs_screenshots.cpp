// millplan's dialogs, filled from the example cabinet (its settings and programs).
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <filesystem>
#include <memory>

#include "base/ui/testing/screenshot.h"
#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/parameters.h"
#include "cnc/config/tools.h"
#include "cnc/dialogs/buttons_frame.h"
#include "cnc/dialogs/config_form.h"
#include "cnc/dialogs/description_frame.h"
#include "cnc/dialogs/arc_form.h"
#include "cnc/dialogs/bezier_form.h"
#include "cnc/dialogs/cut_form.h"
#include "cnc/dialogs/drill_form.h"
#include "cnc/dialogs/group_form.h"
#include "cnc/dialogs/helper_form.h"
#include "cnc/dialogs/outline_group_form.h"
#include "cnc/dialogs/outline_segment_form.h"
#include "cnc/dialogs/setup_arc_form.h"
#include "cnc/dialogs/setup_bezier_form.h"
#include "cnc/dialogs/setup_group_form.h"
#include "cnc/dialogs/setup_line_form.h"
#include "cnc/dialogs/tools_form.h"
#include "base/update_lock.h"
#include "cnc/dialogs/help_keys.h"
#include "cnc/dialogs/images_description.h"
#include "cnc/dialogs/message_memo.h"
#include "cnc/dialogs/my_message_dlg_form.h"
#include "cnc/dialogs/my_message_form.h"
#include "cnc/dialogs/parameters_form.h"
#include "cnc/dialogs/parameters_grid.h"
#include "cnc/dialogs/project_properties_form.h"
#include "cnc/dialogs/tests/example_dialog.h"
#include "cnc/dialogs/tests/path_fixture.h"
#include "cnc/editor/editor.h"
#include "cnc/export/export_run.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/formats/format_exporters.h"
#include "cnc/model/program_globals.h"
#include "cnc/storage/part_storage.h"
#include "platform/host/barcode_service.h"
#include "platform/host/project.h"
#include "platform/host/project_file.h"

namespace {

// The example settings in a host folder of their own and the cabinet's project; the settings
// write nothing back into the repository.
class Cabinet {
public:
    // Each process gets its own temporary folder, named by its id. Removing the folder first drops
    // anything an earlier run with the same id left there. The example settings are then copied
    // in, and the environment variable set below points the configuration at the copy.
    Cabinet() {
        home = std::filesystem::temp_directory_path() / ("cnc_dialogs_screenshots_" + std::to_string(::getpid()));
        std::filesystem::remove_all(home);
        std::filesystem::copy(std::filesystem::path(EXAMPLES_DIR) / "settings", home,
                              std::filesystem::copy_options::recursive);
        ::setenv("TARVIK_HOME", home.c_str(), 1);
        // The configuration loads only after the environment points at the copy. global_parameters
        // is called here only for its effect, and its result is dropped.
        GetConfig()->load_config();
        global_parameters();
        project = make_object<host::CProject>(std::make_shared<host::CallLog>());
        // The project is read from the examples' cabinet file; editor_on later looks its panels up
        // by name.
        host::load_project_file(*project, std::string(EXAMPLES_DIR) + "/cabinet/cabinet.json");
    }
    // The copied folder is removed when the static instance is destroyed at program exit.
    ~Cabinet() { std::filesystem::remove_all(home); }

    ComPtr<CEditor> editor_on(const std::string& panel) {
        // Each call builds a new editor and reads the named panel into that editor's program.
        const ComPtr<CEditor> editor = make_object<CEditor>();
        read_cnc_from_part(editor->cnc(), query<IPartEntity>(project->find_by_name(panel)), query<INProject>(project));
        return editor;
    }

    // Exports every panel in the "tcn" format into the host folder, as the toolbar's export does,
    // and gives the message list's text.
    std::string export_all() {
        // The exporters, the barcode service, the export folder and a new message list are set up
        // on every call. The folder path is given with a trailing backslash.
        register_format_exporters();
        barcode_service = make_object<host::CBarcodeService>();
        GetConfig()->set_export_main_directory((home / "export").string() + "\\");
        message_list = std::make_unique<TInfos>();
        ComPtr<IEntityList> entities;
        project->GetEntities(entities);
        // Every entity of the project is exported in the tcn format. The messages collected in
        // message_list become the text the message form shows.
        exports_all(entities.get(), "tcn", project.get(), nullptr);
        return message_list->InformationsText();
    }

    std::filesystem::path home;
    ComPtr<host::CProject> project;
};

Cabinet& cabinet() {
    // Built on first use and shared by every screenshot, so the copy and the loading happen once
    // per run.
    static Cabinet instance;
    return instance;
}

}  // namespace

MP_SCREENSHOT("TMyMessageForm") {
    // The message form is filled with the real text of a full export of the cabinet.
    const std::string text = cabinet().export_all();
    auto* form = new TMyMessageForm;
    set_memo_text(form->MeInfos, text);
    return mp::shot::grab_window(form);
}

MP_SCREENSHOT("TMyMessageForm-About") {
    // The editing window's Help, About: one long line, without the export's buttons.
    auto* form = new TMyMessageForm;
    form->button_save->hide();
    form->button_show_export_folder->hide();
    set_memo_text(form->MeInfos,
                  "About - v112 - Force inherited - solved. OFF - BLUM import ALFA. TARVIK 7.08 (64) date: 00:00 "
                  "12.03.2024 00:00 - File version - 6");
    return mp::shot::grab_window(form);
}

MP_SCREENSHOT("TMyMessageDlgForm") {
    auto* form = new TMyMessageDlgForm;
    set_memo_text(form->MeInfos, "Warning!\nThe item was edited\nDo you want to export it to CNC?");
    return mp::shot::grab_window(form);
}

MP_SCREENSHOT("TProjectPropertiesForm") {
    // Only the name comes from the panel's program. The comment is written just for the picture,
    // so the program's own comment is never changed.
    const ComPtr<CEditor> editor = cabinet().editor_on("Side left");
    auto* form = new TProjectPropertiesForm;
    form->EdName->setText(QString::fromStdString(editor->cnc()->get_name()));
    form->EdComment->setText("Left side, 18 mm oak; dowels and shelf pins");
    return mp::shot::grab_window(form);
}

MP_SCREENSHOT("TButtonsFrame") { return mp::shot::grab(new TButtonsFrame, 320, 39); }

MP_SCREENSHOT("TDescriptionFrame") {
    auto* frame = new TDescriptionFrame;
    frame->fill_description(1, 306);
    return mp::shot::grab(frame, 270, 560);
}

MP_SCREENSHOT("TBaseEditForm") {
    // The example dialog of the tests on the cabinet's "Front pins", the depth edit focused.
    const ComPtr<CEditor> editor = cabinet().editor_on("Side left");
    ComPtr<IEntityCNC> pins;
    // The search covers only two levels, the program's items and their children, and stops at the
    // first match; pins stays empty when nothing matches.
    for (int i = 0; i < editor->cnc()->get_count() && !pins; ++i) {
        const ComPtr<IEntityCNC> group = editor->cnc()->get_item(i);
        for (int j = 0; j < group->get_count() && !pins; ++j)
            if (group->get_item(j)->get_name() == "Front pins") pins = group->get_item(j);
    }
    editor->set_focused(pins);
    auto* form = new dialogs_test::TExampleDrillForm;
    form->set_editor(editor);
    form->show();
    // The form is shown and activated before setFocus, so the focused edit is drawn the way it
    // looks in an active window.
    QApplication::setActiveWindow(form);
    form->frame_drill->EdDepthExp->setFocus();
    form->frame_drill->set_editor(nullptr);  // the editor goes before the window
    const QImage image = mp::shot::grab(form);
    return image;
}

MP_SCREENSHOT("TImagesDescription") {
    // Every picture of the context help, a row per list, with its Tag.
    const TImagesDescription& images = images_description();
    // Cells are 130 pixels square, 16 to a row. The sheet has one row of form kinds plus 11 rows,
    // one per hundred of Tags, which makes 12 rows.
    constexpr int cell = 130;
    constexpr int columns = 16;
    QImage sheet(columns * cell, 12 * cell, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int kind = 0; kind < help_form_kind_count; ++kind) {
        // The 64-pixel icon is centred in its cell: (130 - 64) / 2 = 33.
        painter.drawImage(QRect(kind * cell + 33, 20, 64, 64), images.form_typ(kind));
        painter.drawText(QRect(kind * cell, 95, cell, 20), Qt::AlignCenter, QString::fromUtf8(help_form_title(kind)->data()));
    }
    for (int hundred = 0; hundred < 11; ++hundred) {
        // Row hundred + 1 holds the Tags from hundred * 100 upward; for example, row 4 holds 300,
        // 301 and so on. A row takes at most 16 pictures, and the first null picture ends it.
        const TImagesDescription::PictureList* list = TImagesDescription::list_for_tag(hundred * 100);
        for (int i = 0; i < columns; ++i) {
            const QImage picture = images.picture(*list, i);
            if (picture.isNull()) break;
            const QRect box((i)*cell, (hundred + 1) * cell, cell, cell);
            // The picture leaves 4 pixels on each side and 8 below, where the Tag number is drawn
            // at the bottom of the box.
            painter.drawImage(box.adjusted(4, 0, -4, -8), picture);
            painter.drawText(box.adjusted(0, 0, 0, 0), Qt::AlignBottom | Qt::AlignHCenter, QString::number(hundred * 100 + i));
        }
    }
    return sheet;
}

namespace {

// A panel of the cabinet (the left side unless named) in an editor, focused on the element of that
// name. The cabinet has no helper point, arc of its own or path: a helper point is added at the
// left side's centre, an arc for a cable passage and the tests' recess path when asked for one.
ComPtr<CEditor> focused_on(const std::string& name, const std::string& panel = "Side left") {
    const ComPtr<CEditor> editor = cabinet().editor_on(panel);
    // current_program is pointed at this panel's program before anything is added to it or any
    // dialog opens on it.
    current_program = editor->cnc();
    if (name == "Centre") {
        // Added elements are built first and then moved into the program, so the search below
        // finds them like the cabinet's own.
        const ComPtr<IHelperCNC> helper = editor->cnc()->new_helper();
        helper->set_name("Centre");
        helper->set_point_expression({"LPX/2", "LPY/2", "LPZ"});
        helper->move_to(editor->cnc());
    }
    if (name == "Cable passage") {
        const ComPtr<IArcCNC> arc = editor->cnc()->new_arc();
        arc->set_name(name);
        arc->set_comment("Round the plinth's cable hole");
        arc->set_pointStartExp({"LPX-80", "40"});
        arc->set_pointCenterExp({"LPX-80", "70"});
        arc->set_angleExp("180");
        arc->set_depth_expression("8");
        arc->set_tool(tools().GetToolFromIndex(8));
        arc->set_thicknesExp("_TOOL_DIMENSION_");
        arc->set_feedSpeedExp("6");
        arc->move_to(editor->cnc());
    }
    // rfind at position 0 is a prefix test, so "Recess", "Recess front" and every other name
    // starting with Recess add the example path.
    if (name.rfind("Recess", 0) == 0) dialogs_test::add_example_path(editor->cnc());
    // std::function lets the lambda call itself. The search goes depth first, checking each item
    // before its children, and returns the first match. With no match it returns an empty pointer,
    // which set_focused then receives.
    std::function<ComPtr<IEntityCNC>(const ComPtr<IEntityCNC>&)> find = [&](const ComPtr<IEntityCNC>& root) {
        for (int i = 0; i < root->get_count(); ++i) {
            const ComPtr<IEntityCNC> e = root->get_item(i);
            if (e->get_name() == name) return e;
            if (ComPtr<IEntityCNC> found = find(e)) return found;
        }
        return ComPtr<IEntityCNC>();
    };
    editor->set_focused(find(editor->cnc()));
    return editor;
}

// The dialog as the user sees it with the control of that name focused.
QImage grab_dialog(TBaseEditForm* form, const ComPtr<CEditor>& editor, const char* focused) {
    BeginUpdate(editor->cnc().get(), 0xFFFFFFFFu);  // as the editor opens it: nothing is told until it closes
    form->set_editor(editor);
    form->show();
    QApplication::setActiveWindow(form);
    // findChild works by object name, so the control to focus must carry exactly that name, such
    // as EdDepthExp.
    form->findChild<QWidget*>(focused)->setFocus();
    const QImage image = mp::shot::grab_window(form);  // which frees the dialog and its frames
    // EndUpdate pairs with the BeginUpdate above and runs after the window has already been freed.
    EndUpdate(editor->cnc().get());
    return image;
}

}  // namespace

MP_SCREENSHOT("TDrillForm") {
    const ComPtr<CEditor> editor = focused_on("Front pins");
    return grab_dialog(new TDrillForm, editor, "EdDepthExp");
}

MP_SCREENSHOT("TGroupForm") {
    const ComPtr<CEditor> editor = focused_on("Shelf pins");
    return grab_dialog(new TGroupForm, editor, "EdPointExp_X");
}

MP_SCREENSHOT("THelperForm") {
    const ComPtr<CEditor> editor = focused_on("Centre");
    return grab_dialog(new THelperForm, editor, "SbSide0");
}

MP_SCREENSHOT("TCutForm") { return grab_dialog(new TCutForm, focused_on("Back groove"), "EdDepthExp"); }

MP_SCREENSHOT("TArcForm") { return grab_dialog(new TArcForm, focused_on("Cable passage"), "EdAngleExp"); }

// Elements that are not on the left side name their panel, here the door.
MP_SCREENSHOT("TBezierForm") { return grab_dialog(new TBezierForm, focused_on("Wave", "Door"), "EdXP2Exp"); }

MP_SCREENSHOT("TSetupGroupForm") {
    return grab_dialog(new TSetupGroupForm, focused_on("Recess"), "EdThicknessExp");
}

MP_SCREENSHOT("TSetupLineForm") {
    return grab_dialog(new TSetupLineForm, focused_on("Recess front"), "EdXEndExp");
}

MP_SCREENSHOT("TSetupArcForm") { return grab_dialog(new TSetupArcForm, focused_on("Recess end"), "EdXCenterExp"); }

MP_SCREENSHOT("TSetupBezierForm") {
    return grab_dialog(new TSetupBezierForm, focused_on("Recess back"), "EdYP3Exp");
}

MP_SCREENSHOT("TOutlineGroupForm") {
    return grab_dialog(new TOutlineGroupForm, focused_on("Grip", "Door"), "CBOneOutline");
}

MP_SCREENSHOT("TOutlineSegmentForm") {
    return grab_dialog(new TOutlineSegmentForm, focused_on("Left curl", "Door"), "EdDepthExp");
}

MP_SCREENSHOT("TToolsForm") {
    // The tool list is filtered before the form is created, so the grid shows the filtered list.
    tools().Filtered(ttUndefined, "");
    auto* form = new TToolsForm;
    form->show();
    // Row 3, column 0 is made current so that the picture shows a selected row.
    form->string_grid->setCurrentCell(3, 0);
    return mp::shot::grab_window(form);
}
MP_SCREENSHOT("TParametersForm") {
    // The example table on the cabinet's door, its last user row current.
    cabinet().editor_on("Door");
    CParameters& table = global_parameters();
    // count() - 1 is the last row. It is set before the form exists, because the form's
    // constructor shows the table as it is.
    table.set_current_index(table.count() - 1);
    auto* form = new TParametersForm;
    form->show();
    form->grid->scrollToBottom();
    return mp::shot::grab_window(form);
}

// The settings dialog as it opens (the "View" page) and each of its other pages.
QImage config_form_page(int page) {
    cabinet();
    // Every page reloads the settings from the copy, so each one starts from the settings as
    // stored there.
    GetConfig()->load_config();
    register_format_exporters();
    auto* form = new TConfigForm;
    // Page -1 keeps the page the form opens on; 0 to 3 select the other pages.
    if (page >= 0) form->page_control->setCurrentIndex(page);
    return mp::shot::grab_window(form);
}

MP_SCREENSHOT("TConfigForm") { return config_form_page(-1); }
MP_SCREENSHOT("TConfigForm_General") { return config_form_page(0); }
MP_SCREENSHOT("TConfigForm_ProgramDirectory") { return config_form_page(1); }
MP_SCREENSHOT("TConfigForm_SchemesExport") { return config_form_page(2); }
MP_SCREENSHOT("TConfigForm_OutputPaths") { return config_form_page(3); }
