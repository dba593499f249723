#include "cnc/export/export_run.h"

#include <filesystem>
#include <optional>
#include <map>
#include <unordered_map>

#include "base/tapi/host_status.h"
#include "base/tapi/interface_cast.h"
#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "cnc/editor/editor.h"
#include "cnc/export/bracket_tags.h"
#include "cnc/export/export_file_names.h"
#include "cnc/export/export_messages.h"
#include "cnc/export/exportable_parts.h"
#include "cnc/export/exporter_registry.h"
#include "cnc/export/held_back_works.h"
#include "cnc/export/machine_file.h"
#include "cnc/export/part_picture_export.h"
#include "cnc/export/preprocessor.h"
#include "cnc/export/program_check.h"
#include "cnc/export/scheme_file.h"
#include "cnc/export/works_without_tool.h"
#include "cnc/model/file_names.h"
#include "cnc/storage/part_storage.h"
#include "platform/runtime/code_page.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/text_case.h"
#include "platform/runtime/text_encoding.h"

namespace {

// Room a file base leaves for what the run may add: a number, "_R" and the extension.
constexpr std::size_t suffix_room = 8;

// The entities the walk exports, counted the way it walks them.
int32_t exportable_count(IEntityList* entities) {
    int32_t count = 0;
    const int32_t n = ole_get(entities, &IEntityList::GetCount);
    for (int32_t i = 0; i < n; ++i) {
        const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
        if (exportable_part(entity.get())) ++count;
        if (supports<IGroupEntity>(entity)) count += exportable_count(ole_get(entity, &IEntity::GetChildren).get());
    }
    return count;
}

bool same_content(const std::string& a, const std::string& b) {
    return rt::read_file_bytes(to_file_path(a)) == rt::read_file_bytes(to_file_path(b));
}

void remove_file(const std::string& file) {
    std::error_code ignored;
    std::filesystem::remove(to_file_path(file), ignored);
}

std::string part_text(const std::string& name) { return "Part name - '" + name + "'\t"; }

class ExportRun {
public:
    ExportRun(std::string key, IProject* project, IProgressInfo* progress, IHostConsole* console,
              TReportLinesAhead* report)
        : _key(std::move(key)),
          _nproject(as_interface<INProject>(project)),
          _progress(progress),
          _console(console),
          _report(report),
          _config(GetConfig()) {}

    void count(IEntityList* entities) { _total = exportable_count(entities); }

    void walk(IEntityList* entities) {
        step();
        const int32_t count = ole_get(entities, &IEntityList::GetCount);
        for (int32_t i = 0; i < count; ++i) {
            const ComPtr<IEntity> entity = ole_get(entities, &IEntityList::GetItem, i);
            if (const ComPtr<IPartEntity> part = exportable_part(entity.get()))
                export_part(part);
            else if (supports<IPartEntity>(entity))
                ++_summary.skipped;
            step();
            if (supports<IGroupEntity>(entity)) {
                progress_text("Traverse group - " + ole_get(entity, &IEntity::GetName));
                step();
                walk(ole_get(entity, &IEntity::GetChildren).get());
            }
        }
    }

    TExportSummary summary() const {
        TExportSummary s = _summary;
        s.files_written = static_cast<int32_t>(_written.size());
        return s;
    }

private:
    enum class Stage { reading, naming, writing };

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
        Stage stage = Stage::reading;
        std::string path;  // as far as it is built, for the error message
        try {
            const ComPtr<IProgramCNC> program = _editor->cnc();
            read_cnc_from_part(program, part, _nproject);
            if (_report) _report->take(*part);
            TPreprocessor& preprocessor = PreprocessorInstance();
            preprocessor.init_macross_cnc(program, false);
            stage = Stage::naming;
            const MachineName folder_name =
                machine_name(preprocessor.aplly(_config->get_complement_export_directory(), file_name_value), 0);
            const std::string main_folder = _config->get_export_main_directory();
            const std::string folder = main_folder + folder_name.text;
            path = main_folder;
            const MachineName file_name = machine_name(
                _config->get_filename_as_barcode()
                    ? file_name_value(program->get_barcodeValue())
                    : ValuesFromTAGS_Universal(_config->get_filename_assemblyTAGS(), file_name_value),
                suffix_room + _key.size());
            check_below_export_folder(main_folder, folder_name.text + file_name.text + "." + _key);
            path = folder;
            const bool folder_made_by_run = ensure_folder(folder);
            path = numbered_file_name(folder + file_name.text, _key, _config->get_add_number_to_file_end(),
                                      machine_file_exists);
            tell_name_changes(*part, name, folder_name, file_name, path);
            stage = Stage::writing;
            if (is_picture_key(_key))
                export_picture(*part, path);
            else
                export_program(*part, name, path, program, folder_made_by_run);
            ++_summary.exported;
        } catch (const std::exception& e) {
            failed(*part, name, stage, path, e.what());
        } catch (...) {
            failed(*part, name, stage, path, "unknown error");
        }
        ++_done;
        if (_console) _console->Progress(_done, _total);
    }

    void failed(IEntity& part, const std::string& name, Stage stage, const std::string& path,
                const std::string& cause) {
        ++_summary.failed;
        switch (stage) {
            case Stage::reading:
                add_part_error(part, part_text(name) + "The stored CNC program cannot be read: " + cause);
                break;
            case Stage::naming:
                add_part_error(part, part_text(name) + "Error create export path - " +
                                         to_file_path(path).lexically_normal().string() + ": " + cause);
                break;
            case Stage::writing: add_part_error(part, part_text(name) + "The export failed: " + cause); break;
        }
    }

    // The panel's folder, made where missing (also one removed while the run goes on). Returns
    // whether the run made it, for the run alone writes there.
    bool ensure_folder(const std::string& folder) {
        const bool made = create_export_folder(folder);
        bool& made_by_run = _folders[folder];
        made_by_run = made_by_run || made;
        return made_by_run;
    }

    void tell_name_changes(IEntity& part, const std::string& name, const MachineName& folder,
                           const MachineName& file, const std::string& path) {
        const std::string written_as = ": " + folder.text + name_without_folder(path);
        if (folder.outside_code_page || file.outside_code_page)
            add_part_error(part, part_text(name) + "Characters that code page " +
                                     rt::int_to_str(static_cast<int>(rt::system_code_page())) +
                                     " cannot hold became \"_\"" + written_as);
        if (folder.shortened || file.shortened)
            add_part_error(part, part_text(name) + "A name too long for the file system was shortened" + written_as);
    }

    ComPtr<IExporter> exporter() const {
        ComPtr<IExporter> found;
        if (!ExporterRegistry()->try_get(_key, found))
            throw Exception("no exporter is registered under the key \"" + _key + "\"");
        return found;
    }

    void export_picture(IPartEntity& part, const std::string& file) {
        export_part_picture(*exporter(), file, ComPtr<IPartEntity>(&part), _nproject, _editor->cnc());
        written(file);
        add_export_information(PreprocessorInstance().aplly(_config->get_table_export_informations_scheme()));
        add_file_message(part, main_text(ole_get(&part, &IEntity::GetName), file), name_without_folder(file));
    }

    // The program table was filled for this program when its file was named.
    static bool export_to_file(IExporter& writer, const std::string& file, const ComPtr<IProgramCNC>& program) {
        struct Hold {
            explicit Hold(const ComPtr<IProgramCNC>& program) { PreprocessorInstance().hold_macross_cnc(program, false); }
            ~Hold() { PreprocessorInstance().hold_macross_cnc(nullptr, false); }
        } hold(program);
        return writer.ExportToFile(file, program);
    }

    // The main file, then the reverse file when wanted; when another panel of the run has written
    // that name already, the same program counts one piece more of that file and another one
    // goes to a numbered name.
    void export_program(IPartEntity& part, const std::string& name, std::string file,
                        const ComPtr<IProgramCNC>& program, bool folder_made_by_run) {
        check_program_for_export(*program);
        const ComPtr<IExporter> writer = exporter();
        const bool reverse_wanted =
            key_has_reverse_side(_key) && _config->get_reverse_export_as_separate() && program->has_revers();
        const std::optional<std::string> taken = written_by_run(file);
        const std::string wanted = file;
        if (taken || (reverse_wanted && written_by_run(reverse_file_name(file))))
            file = free_name(file, reverse_wanted);
        const bool renamed = file != wanted;

        // An exporter that ends without its file (a converter that wrote nothing) has not exported.
        if (!export_to_file(*writer, file, program))
            throw Exception("no file was written: " + to_file_path(file).lexically_normal().string());
        tell_empty_templates();
        const std::string main_information =
            PreprocessorInstance().aplly(_config->get_table_export_informations_scheme());
        std::optional<std::string> reverse_information;
        const std::string reverse = reverse_file_name(file);
        if (key_has_reverse_side(_key)) {
            // The "_R" file beside the main file is this export's reverse program or nothing: one
            // left from an earlier export of the panel would be taken for it. A folder the run
            // made holds none.
            if (!written_by_run(reverse) && !folder_made_by_run) remove_file(reverse);
            if (reverse_wanted && writer->ExportReverseToFile(reverse, program) && machine_file_exists(reverse))
                reverse_information = PreprocessorInstance().aplly(_config->get_table_export_informations_scheme());
            tell_empty_templates();
        }

        if (taken && same_program(*taken, file, reverse_information.has_value())) {
            remove_file(file);
            if (reverse_information) remove_file(reverse);
            file = *taken;
        } else if (renamed) {
            add_part_error(part, part_text(name) + "The name " + name_without_folder(wanted) +
                                     " is taken by another panel of this run; this one went to " +
                                     name_without_folder(file));
        }
        written(file);
        add_export_information(main_information);
        add_file_message(part, main_text(name, file), name_without_folder(file));
        tell_held_back_works(part, name, file, *program);
        tell_works_without_tool(part, *program);
        if (!reverse_information) return;
        const std::string reverse_written = reverse_file_name(file);
        written(reverse_written);
        add_export_information(*reverse_information);
        add_file_message(part, part_text(name) + "Part filename - " + name_without_folder(reverse_written),
                         name_without_folder(file));
    }

    // A file written without the works of its program is no program the user meant to machine.
    static void tell_held_back_works(IPartEntity& part, const std::string& name, const std::string& file,
                                     IProgramCNC& program) {
        const int32_t works = works_held_back(program);
        if (works == 0) return;
        add_part_error(part, part_text(name) + "The program is not marked for export: " +
                                 (works == 1 ? std::string("its work was") : "its " + rt::int_to_str(works) + " works were") +
                                 " left out of " + name_without_folder(file));
        count_work_left_out(works);
    }

    // Written as the format writes a work without a tool: the panel is exported, and the work is
    // told with a warning and counted, so that the machine operator knows which tool to set.
    void tell_works_without_tool(IPartEntity& part, IProgramCNC& program) {
        const std::vector<ComPtr<IEntityCNC>> works = works_without_tool(program, _key);
        if (works.empty()) return;
        const std::string uid = ole_get(ole_get(&part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
        const std::string text =
            rt::upper_case(_key) + " - no tool chosen (\"Undefined\"): the file names no tool for this work";
        for (const ComPtr<IEntityCNC>& work : works)
            export_messages().AddLine(uid, ole_get(&part, &IEntity::GetName), work, text, isWarning,
                                      ComPtr<IEntity>(&part), "", 0);
        _summary.works_without_tool += static_cast<int32_t>(works.size());
    }

    // Once per run: every panel of the format has the same templates.
    static void tell_empty_templates() {
        const std::string warning = empty_templates_warning();
        if (warning.empty() || export_messages().ThatExists(warning) >= 0) return;
        export_messages().AddLine("", "", nullptr, warning, isError_, nullptr, "", 0);
    }

    // The new files hold what the run wrote under the earlier name, the reverse side included.
    bool same_program(const std::string& earlier, const std::string& file, bool with_reverse) const {
        const std::optional<std::string> earlier_reverse = written_by_run(reverse_file_name(earlier));
        if (with_reverse != earlier_reverse.has_value()) return false;
        return same_content(earlier, file) &&
               (!with_reverse || same_content(*earlier_reverse, reverse_file_name(file)));
    }

    // base + n + "." + key for the first n = 1, 2 ... that the run has not written (nor, when the
    // panel gets a reverse file, its "_R" name).
    std::string free_name(const std::string& file, bool with_reverse) const {
        const std::string base = file.substr(0, file.size() - _key.size() - 1);
        for (int n = 1;; ++n) {
            const std::string candidate = base + rt::int_to_str(n) + "." + _key;
            if (!written_by_run(candidate) && !(with_reverse && written_by_run(reverse_file_name(candidate))))
                return candidate;
        }
    }

    std::string main_text(const std::string& name, const std::string& file) {
        return part_text(name) + "Part filename - " + name_without_folder(file) +
               "\t HAS_REVERS = " + (_editor->cnc()->has_revers() ? "1" : "0");
    }

    // Machines read names without regard to case: a name is taken in any spelling.
    static std::string run_key(const std::string& file) { return rt::lower_case(to_file_path(file).string()); }
    void written(const std::string& file) { _written.emplace(run_key(file), file); }
    // The file as the run wrote it under that name.
    std::optional<std::string> written_by_run(const std::string& file) const {
        const auto found = _written.find(run_key(file));
        if (found == _written.end()) return std::nullopt;
        return found->second;
    }

    std::string _key;
    ComPtr<INProject> _nproject;
    IProgressInfo* _progress;
    IHostConsole* _console;
    TReportLinesAhead* _report;
    ComPtr<IConfigCNC> _config;
    ComPtr<IEditorCNC> _editor = new_editor();
    // Looked up several times per file: by hash, so a lookup does not grow with the files written.
    std::unordered_map<std::string, std::string> _written;
    std::map<std::string, bool> _folders;  // folder -> made by the run
    TExportSummary _summary;
    int32_t _done = 0;
    int32_t _total = 0;
};

}  // namespace

TExportSummary exports_all(IEntityList* entities, const std::string& key, IProject* project, IProgressInfo* progress,
                           IHostConsole* console, TReportLinesAhead* report) {
    if (export_information_lines)
        export_information_lines->clear();
    else
        export_information_lines = std::make_unique<rt::StringList>();
    reset_works_left_out();
    TExportSummary summary;
    {
        const ScopedSchemeReads scheme_read_once;
        const PictureRunScope pictures_share_drawing(is_picture_key(key));
        ExportRun run(key, project, progress, console, report);
        PreprocessorInstance().init_macross_proj(project);
        if (console) run.count(entities);
        run.walk(entities);
        summary = run.summary();
    }
    summary.works_left_out = works_left_out();
    export_messages().AddLine("", "", nullptr, "Export selected - COMPLETED", isOK, nullptr, "", 0);
    return summary;
}
