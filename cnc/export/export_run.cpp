#include "cnc/export/export_run.h"

#include <filesystem>
#include <set>

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/config/config.h"
#include "cnc/config/message_form.h"
#include "cnc/config/program_folders.h"
#include "cnc/editor/editor.h"
#include "cnc/export/bracket_tags.h"
#include "cnc/export/export_file_names.h"
#include "cnc/export/export_messages.h"
#include "cnc/export/exportable_parts.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/machine_file.h"
#include "cnc/export/part_picture_export.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/program_check.h"
#include "cnc/model/file_names.h"
#include "cnc/storage/part_storage.h"

namespace {

class ExportRun {
public:
    ExportRun(std::string key, IProject* project, IProgressInfo* progress)
        : _key(std::move(key)),
          _nproject(as_interface<INProject>(project)),
          _progress(progress),
          _config(GetConfig()) {}

    void walk(IEntityList* entities) {
        step();
        const int32_t count = ole_get(entities, &IEntityList::GetCount);
        for (int32_t i = 0; i < count; ++i) {
            const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
            if (const ComPtr<IPartEntity> part = exportable_part(entity.get())) export_part(part);
            step();
            if (supports<IGroupEntity>(entity)) {
                progress_text("Traverse group - " + ole_get(entity, &IEntity::GetName));
                step();
                walk(ole_get(entity, &IEntity::GetChildren).get());
            }
        }
    }

private:
    void step() {
        if (_progress) _progress->Step();
    }
    void progress_text(const std::string& text) {
        if (_progress) _progress->SetText(text);
    }

    void export_part(const ComPtr<IPartEntity>& part) {
        const std::string name = ole_get(part, &IEntity::GetName);
        progress_text("Export part - " + name);
        step();
        const ComPtr<IProgramCNC> program = _editor->cnc();
        read_cnc_from_part(program, part, _nproject);
        TPreprocessor& preprocessor = PreprocessorInstance();
        preprocessor.init_macross_cnc(program, false);
        const std::string folder =
            _config->get_export_main_directory() +
            preprocessor.aplly(_config->get_complement_export_directory(), file_name_value);

        std::string path = folder;  // as far as it is built, for the error message
        try {
            if (!create_export_folder(folder)) throw Exception("cannot create the folder");
            path = folder + (_config->get_filename_as_barcode()
                                 ? file_name_value(program->get_barcodeValue())
                                 : ValuesFromTAGS_Universal(_config->get_filename_assemblyTAGS(), file_name_value));
            path = numbered_file_name(path, _key, _config->get_add_number_to_file_end(), machine_file_exists);
            if (is_picture_key(_key))
                export_picture(*part, path);
            else
                export_program(*part, name, path, program);
        } catch (...) {
            show_message_form("Error create export path - " + path, false, false);
        }
    }

    void export_picture(IPartEntity& part, const std::string& file) {
        const ComPtr<IExporter> exporter = FindExporter(_key);
        export_part_picture(*exporter, file, ComPtr<IPartEntity>(&part), _nproject, _editor->cnc());
        written(file);
        add_export_information(PreprocessorInstance().aplly(_config->get_table_export_informations_scheme()));
        add_file_message(part, main_text(ole_get(&part, &IEntity::GetName), file), name_without_folder(file));
    }

    void export_program(IPartEntity& part, const std::string& name, const std::string& file,
                        const ComPtr<IProgramCNC>& program) {
        const ComPtr<IExporter> exporter = FindExporter(_key);
        check_program_for_export(*program, name);
        exporter->ExportToFile(file, program);
        written(file);
        add_export_information(PreprocessorInstance().aplly(_config->get_table_export_informations_scheme()));
        add_file_message(part, main_text(name, file), name_without_folder(file));
        if (!key_has_reverse_side(_key)) return;

        // The "_R" file beside the main file is this export's reverse program or nothing: one
        // left from an earlier export of the panel would be taken for it.
        const std::string reverse = reverse_file_name(file);
        remove_stale(reverse);
        if (!_config->get_reverse_export_as_separate() || !program->has_revers()) return;
        if (!exporter->ExportReverseToFile(reverse, program) || !machine_file_exists(reverse)) return;
        written(reverse);
        add_export_information(PreprocessorInstance().aplly(_config->get_table_export_informations_scheme()));
        add_file_message(part, "Part name - '" + name + "'\tPart filename - " + name_without_folder(reverse),
                         name_without_folder(file));
    }

    std::string main_text(const std::string& name, const std::string& file) {
        return "Part name - '" + name + "'\tPart filename - " + name_without_folder(file) +
               "\t HAS_REVERS = " + (_editor->cnc()->has_revers() ? "1" : "0");
    }

    void written(const std::string& file) { _written.insert(to_file_path(file)); }

    void remove_stale(const std::string& file) {
        const std::filesystem::path path = to_file_path(file);
        if (_written.count(path)) return;  // another panel's file of this run
        std::error_code error;
        std::filesystem::remove(path, error);
    }

    std::string _key;
    ComPtr<INProject> _nproject;
    IProgressInfo* _progress;
    ComPtr<IConfigCNC> _config;
    ComPtr<IEditorCNC> _editor = new_editor();
    std::set<std::filesystem::path> _written;
};

}  // namespace

void exports_all(IEntityList* entities, const std::string& key, IProject* project, IProgressInfo* progress) {
    if (export_information_lines)
        export_information_lines->clear();
    else
        export_information_lines = std::make_unique<rt::StringList>();
    {
        ExportRun run(key, project, progress);
        PreprocessorInstance().init_macross_proj(project);
        run.walk(entities);
    }
    export_messages().AddLine("", "", nullptr, "Export selected - COMPLETED", isOK, nullptr, "", 0);
}
