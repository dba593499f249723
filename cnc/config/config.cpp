/*
 * Keeps the program's settings in one CConfig made on first use, loads them from the settings file
 * in the program folder, and writes them back only when edited. Folder getters expand the stored
 * form against the program or plug-ins folder. Folder setters compare against the collapsed form
 * of what is stored, mark the settings edited and notify every registered IConfigCNC_events
 * target. Loading reuses the last parse when the file text, path, folders and decimal separator
 * are all unchanged. release_config drops the instance and clears what loading installed.
 */
#include "cnc/config/config.h"

#include "base/event_registry.h"
#include "cnc/config/config_file.h"
#include "cnc/config/program_folders.h"
#include "cnc/model/plate_precision.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/text_encoding.h"

// Set again by every GetConfig call; release_shared_config and release_config clear it, while
// the_config keeps its own reference.
ComPtr<IConfigCNC> shared_config;

namespace {

ComPtr<IConfigCNC>& the_config() {
    static ComPtr<IConfigCNC> config;
    return config;
}

std::filesystem::path settings_path() { return to_file_path(program_CNC_folder() + config_file_name); }

// Installed as the model's plate precision reader; it asks GetConfig on each call.
int configured_plate_precision() { return GetConfig()->get_input_plate_precision(); }

}  // namespace

// Folders are stored with the program or plug-ins folder collapsed; each getter expands them
// again.
std::string CConfig::get_dir_templates() { return expand_program_path(v_.dir_templates); }
std::string CConfig::get_dir_tools() { return expand_program_path(v_.dir_tools); }
std::string CConfig::get_dir_parameters() { return expand_program_path(v_.dir_parameters); }
std::string CConfig::get_dir_export_report() { return expand_plugins_path(v_.dir_export_report); }
std::string CConfig::get_dir_ExportSchemes() { return expand_program_path(v_.dir_ExportSchemes); }

void CConfig::set_dir_templates(const std::string& value) {
    edit_folder(&V::dir_templates, value, collapse_program_path);
}
void CConfig::set_dir_tools(const std::string& value) { edit_folder(&V::dir_tools, value, collapse_program_path); }
void CConfig::set_dir_parameters(const std::string& value) {
    edit_folder(&V::dir_parameters, value, collapse_program_path);
}
void CConfig::set_dir_export_report(const std::string& value) {
    edit_folder(&V::dir_export_report, value, collapse_plugins_path);
}
void CConfig::set_dir_ExportSchemes(const std::string& value) {
    edit_folder(&V::dir_ExportSchemes, value, collapse_program_path);
}

// Nothing happens when the new value equals the collapsed form of the stored one. Otherwise the
// value is stored as given and marked edited, so save_config writes it.
void CConfig::edit_folder(std::string V::*field, const std::string& value,
                          std::string (*collapse)(std::string_view)) {
    if (value == collapse(v_.*field)) return;
    v_.*field = value;
    v_.was_edited = true;
    notify_config_changed();
}

// Unlike the folder setters, this setter does not mark the settings edited.
void CConfig::set_aktualizuj_dziedziczenia(bool value) {
    if (v_.aktualizuj_dziedziczenia == value) return;
    v_.aktualizuj_dziedziczenia = value;
    notify_config_changed();
}

void CConfig::notify_config_changed() {
    // Holds a reference to this object for as long as the callbacks run.
    ComPtr<IConfigCNC> self(this);
    auto targets = GetEventTargets(IConfigCNC_events::iid, self.get());
    ComPtr<IConfigCNC_events> target;
    while (next_target(targets, target)) target->config_changed(self);
}

struct CConfig::LastRead {
    // What reading depends on: the file's text and name, the folders the paths expand to, the
    // separator that stands in for a missing one.
    std::string text, path, program_folder, plugins_folder, separator;
    rt::IniDocument ini;
    ConfigValues values;
    std::vector<TSettingsProblem> file_problems;

    // ini, values and file_problems follow from these inputs, so only the inputs are compared.
    bool same_input(const LastRead& other) const {
        return text == other.text && path == other.path && program_folder == other.program_folder &&
               plugins_folder == other.plugins_folder && separator == other.separator;
    }
};

// Parses and checks the file only when an input differs from the cached read. The cache is
// replaced rather than changed in place, and the stored settings are copied into v_ on every call.
// The returned document lives in last_read_ until a read with other inputs replaces it.
const rt::IniDocument& CConfig::read_settings_file(const std::filesystem::path& path) {
    auto read = std::make_shared<LastRead>();
    read->text = rt::read_text_file(path, rt::TextEncoding::ansi).text;
    read->path = path.string();
    read->program_folder = program_CNC_folder();
    read->plugins_folder = plugins_folder();
    read->separator = rt::current_format_settings().decimal_separator;
    if (!last_read_ || !last_read_->same_input(*read)) {
        read->ini = rt::IniDocument(read->text);
        read_config_file(read->ini, read->values);
        read->file_problems = check_config_file(read->ini, read->path);
        last_read_ = std::move(read);
    }
    copy_stored_settings(last_read_->values, v_);
    return last_read_->ini;
}

void CConfig::load_config() {
    // Folders first: both settings_path and the path expansion depend on them.
    set_program_folders();
    const std::filesystem::path path = settings_path();
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        const rt::IniDocument& ini = read_settings_file(path);
        // A copy, so the path problems appended below never build up in the cache over repeated
        // loads.
        std::vector<TSettingsProblem> problems = last_read_->file_problems;
        // Whether the file system takes the paths named is asked again on every load.
        for (TSettingsProblem& p : check_config_paths(v_, ini, path.string())) problems.push_back(std::move(p));
        set_config_file_problems(std::move(problems));
    } else {
        set_no_file_config(v_);
        set_config_file_problems({{"Settings file not found - " + path.string(), true}});
    }
    // A fresh load has nothing to save, and both dimensioning modes start off on every load.
    v_.was_edited = false;
    v_.dimensioning_mode_X = false;
    v_.dimensioning_mode_Y = false;
    // The model rounds plate sizes to this setting; it reads it once the settings are known.
    if (same_object(this, the_config().get())) set_plate_precision_reader(configured_plate_precision);
}

void CConfig::save_config() {
    if (!v_.was_edited) return;
    // Edited in memory and written once: a failed write leaves the file as it was, and the
    // changes stay marked so that a later save still writes them.
    const std::filesystem::path path = settings_path();
    rt::TextEncoding encoding = rt::TextEncoding::ansi;
    // The file's own encoding is read here and used again when the file is written back.
    rt::IniDocument ini = rt::load_ini_document(path, &encoding);
    write_config_file(v_, ini);
    rt::save_ini_document(ini, path, encoding);
    v_.was_edited = false;
}

ComPtr<IConfigCNC> GetConfig() {
    ComPtr<IConfigCNC>& config = the_config();
    if (!config) config = make_object<CConfig>();
    shared_config = config;
    return config;
}

void release_shared_config() { shared_config = nullptr; }

// Clears the problems and the precision reader before dropping both references, then forgets the
// program folders.
void release_config() {
    set_config_file_problems({});
    set_plate_precision_reader(nullptr);
    shared_config = nullptr;
    the_config() = nullptr;
    clear_program_folders();
}
