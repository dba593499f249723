/*
 * Carries the export menu, the text export of one part and the barcode regeneration into the
 * exporters. The menu and the text roads fill the preprocessor's program table before the exporter
 * runs, and the machine-file roads run check_program_for_export first, so nothing is written for a
 * program that cannot be machined. BarcodeRegeneration walks the project's entity tree with one
 * editor, reading each exportable part's program into it and writing back the barcode and the
 * reverse flag.
 */
#include "cnc/export/program_export.h"

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/config/config.h"
#include "cnc/editor/editor.h"
#include "cnc/export/exportable_parts.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/program_check.h"
#include "cnc/model/file_names.h"
#include "cnc/storage/part_storage.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/ui_service.h"

std::pair<bool, std::string> ask_export_file_name(const ComPtr<IProgramCNC>& program, const std::string& key) {
    const ComPtr<IConfigCNC> config = GetConfig();
    const std::string upper_key = rt::upper_case(key);
    rt::FileDialogRequest request;
    request.title = rt::format("Export %s as", {upper_key});
    request.initial_folder = config->get_export_main_directory();
    // With key xml and a program named Door, the dialog offers Door.xml, titled Export XML as,
    // with the XML filter chosen first; a cancelled dialog gives false and an empty name.
    request.file_name =
        (config->get_filename_as_barcode() ? program->get_barcodeValue() : program->get_name()) + "." + key;
    request.default_extension = key;
    request.filter = rt::format("%s file|*.%s|any file|*.*", {upper_key, key});
    request.filter_index = 1;
    request.confirm_overwrite = true;
    const std::optional<std::string> file = rt::ui().save_file(request);
    return {file.has_value(), file.value_or("")};
}

void export_file(const ComPtr<IProgramCNC>& program, const std::string& key, TViewerFrame* viewer) {
    const auto [accepted, file] = ask_export_file_name(program, key);
    if (!accepted) return;
    const ComPtr<IExporter> exporter = FindExporter(key);
    // Filled before either branch, so the picture and the machine file can both use the program's
    // tags, always for the front side.
    PreprocessorInstance().init_macross_cnc(program, false);
    // A picture writes no machine file, so the program is not checked.
    if (is_picture_key(key)) {
        exporter->ExportPicture(file, program, viewer);
        return;
    }
    check_program_for_export(*program);
    exporter->ExportToFile(file, program);
    if (GetConfig()->get_reverse_export_as_separate() && key_has_reverse_side(key))
        exporter->ExportReverseToFile(reverse_file_name(file), program);
}

void export_click(int registry_index, const ComPtr<IProgramCNC>& program, TViewerFrame* viewer) {
    export_file(program, ExporterRegistry()->get_key(registry_index), viewer);
}

std::string exports_part(IEntity* entity, const std::string& key, IProject* project) {
    const ComPtr<IPartEntity> part = query<IPartEntity>(entity);
    if (!part || !carries_cnc_program(*part)) return {};
    try {
        // Every call makes its own editor and fills the project table afresh, so after a call the
        // preprocessor's tables are left set for this part.
        const ComPtr<IEditorCNC> editor = new_editor();
        PreprocessorInstance().init_macross_proj(project);
        const ComPtr<IProgramCNC> program = editor->cnc();
        read_cnc_from_part(program, part, as_interface<INProject>(project));
        PreprocessorInstance().init_macross_cnc(program, false);
        check_program_for_export(*program);
        std::string text;
        FindExporter(key)->ExportToText(program, text);
        return text;
    } catch (...) {
        return exports_part_error;
    }
}

namespace {

class BarcodeRegeneration {
public:
    BarcodeRegeneration(IProject* project, IProgressInfo* progress)
        : _nproject(as_interface<INProject>(project)), _progress(progress) {}

    void walk(IEntityList* entities) {
        const int32_t count = ole_get(entities, &IEntityList::GetCount);
        for (int32_t i = 0; i < count; ++i) {
            const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
            const std::string name = ole_get(entity, &IEntity::GetName);
            // Every entity takes a step, part or not; a group takes a second one before its
            // children.
            progress("Regenerate barcodes. Part - " + name);
            if (const ComPtr<IPartEntity> part = exportable_part(entity.get())) regenerate(part);
            if (supports<IGroupEntity>(entity)) {
                progress("Regenerate barcodes. Group - " + name);
                walk(ole_get(entity, &IEntity::GetChildren).get());
            }
        }
    }

private:
    void progress(const std::string& text) {
        if (!_progress) return;
        _progress->SetText(text);
        _progress->Step();
    }

    void regenerate(const ComPtr<IPartEntity>& part) {
        const ComPtr<IPropertyList> properties = ole_get(part, &IEntity::GetProperties);
        // The reverse flag is emptied before the read: when the read raises, the part is left with
        // an empty flag and its old barcode, and the walk stops.
        ole_call(properties, &IPropertyList::SetValue, "CNC.has_revers", "");
        const ComPtr<IProgramCNC> program = _editor->cnc();
        read_cnc_from_part(program, part, _nproject);
        ole_call(properties, &IPropertyList::SetValue, "CNC.barcode_value", program->get_barcodeValue());
        ole_call(properties, &IPropertyList::SetValue, "CNC.has_revers", program->has_revers() ? "1" : "");
    }

    ComPtr<INProject> _nproject;
    IProgressInfo* _progress;
    // One editor for the whole walk, made with the object; each part is read into the same
    // program.
    ComPtr<IEditorCNC> _editor = new_editor();
};

}  // namespace

void regenerate_barcodes_project(IProject* project, IProgressInfo* progress) {
    BarcodeRegeneration(project, progress).walk(ole_get(project, &IProject::GetEntities).get());
}
