/*
 * Ties the settings record to the INI settings file through one table, stored_settings, which
 * lists each setting's section, key, kind and defaults in the order the file is written.
 * read_config_file, copy_stored_settings, set_no_file_config and write_config_file each walk that
 * table with std::visit, so a setting added to it is read, copied, defaulted and written without
 * further code. On reading, texts get a per-key treatment (trailing backslash, legacy tag mapping)
 * and then placeholder expansion; on writing, tabs become tags or folders are collapsed back to
 * their placeholders. check_config_file reports flaws in the file's own text, and
 * check_config_paths reports settings whose loaded paths are too long; both use the smaller
 * path_settings table.
 */
#include "cnc/config/config_file.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "cnc/config/program_folders.h"
#include "cnc/model/legacy_tags.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/utf8.h"

namespace {

using std::string_view;

// D1 to D9 are the built-in texts of the text settings: the "missing" default when the file lacks
// a key, the "no file" default when there is no file at all.
constexpr string_view D1 =
    "[TRVKPart.Top_parent_numbering_format00]_[TRVKPart.Top_parent_name]_[TRVKPart.Name]_[TRVKPart.Uid_6]";
constexpr string_view D2 =
    "[TRVKPart.Top_parent_numbering_format00].[TRVKPart.Top_parent_name].[TRVKPart.Name].{[TRVKPart.Uid_6]}";
// D3 and D3_slash differ only in the final backslash. The missing-key default already has one, and
// the no-file default D3 keeps none, because no-file values never pass through treat_read_text.
constexpr string_view D3 = "D:\\! ! !___CNC default_export_main_directory";
constexpr string_view D3_slash = "D:\\! ! !___CNC default_export_main_directory\\";
constexpr string_view D4 =
    "\\[CNCProgram.Export_Data]_[CNCProgram.Export_Time]\\[TRVKProject.File_name]\\[TRVKPart.Thicknes]\\"
    "[TRVKPart.Texture]\\";
// D5 is the missing-key default and D6 the no-file default of complement_export_report_directory;
// they differ only in the report's extension.
constexpr string_view D5 = "\\[CNCProgram.Export_Data]_[CNCProgram.Export_Time]\\_CNC_REPORT_.csv";
constexpr string_view D6 = "\\[CNCProgram.Export_Data]_[CNCProgram.Export_Time]\\_CNC_REPORT_.txt";
// D7 is the missing-key default of table_export_informations_scheme; D9 is the no-file default of
// both schemes.
constexpr string_view D7 =
    "[TRVKPart.barcode][TAB][TRVKPart.top_parent_numbering][TAB][TRVKPart.top_parent_name][TAB][TRVKPart.name]"
    "[TAB][TRVKPart.texture][TAB][TRVKPart.width][TAB][TRVKPart.height][TAB][TRVKPart.thicknes]";
constexpr string_view D8 =
    "[TRVKPart.name][SEMI][TRVKPart.height][SEMI][TRVKPart.width][SEMI][TRVKPart.thicknes][SEMI]1[SEMI]"
    "[TRVKPart.texture][SEMI][TRVKPart.top_parent_numbering][SEMI][TRVKPart.top_parent_name][SEMI]"
    "[TRVKPart.VeneerLeftMaterial][SEMI][TRVKPart.VeneerRightMaterial][SEMI][TRVKPart.VeneerTopMaterial][SEMI]"
    "[TRVKPart.VeneerBottomMaterial][SEMI][TRVKPart.barcode][SEMI][TRVKPart.Top_parent_numbering_format00]_"
    "[TRVKPart.Top_parent_name]_[TRVKPart.Name]_[TRVKPart.Uid_6][SEMI][TRVKPart.Material_rotation]";
constexpr string_view D9 =
    "[TRVKPart.Barcode][TAB][TRVKPart.Top_parent_numbering][TAB][TRVKPart.Top_parent_name][TAB][TRVKPart.Name]"
    "[TAB][TRVKProject.File_name][TAB][TRVKProject.Tag][TAB][TRVKProject.Data][TAB][TRVKProject.Customer][TAB]"
    "[TRVKProject.Designer][TAB][TRVKProject.Comment][TAB][TRVKPart.Texture][TAB][TRVKPart.width][TAB]"
    "[TRVKPart.height][TAB][TRVKPart.Thicknes][TAB][TRVKPart.Uid_6][TAB][CNCProgram.LPX][TAB][CNCProgram.LPY]"
    "[TAB][CNCProgram.LPZ][TAB][TRVKPart.Veneer_width][Tab][TRVKPart.Veneer_length][TAB]"
    "[TRVKPart.material_rotation]";

// What loading does to a text read from the file (not to the no-file values).
enum class OnRead { keep, map_tags, add_backslash_map_tags, drop_backslash_map_tags };
// What saving does to a stored text.
enum class OnWrite { keep, tabs_as_tags, collapse };
// The folder placeholder the text may hold: expanded on load, collapsed on save when asked.
enum class Placeholder { none, program_CNC, plugins };

// missing applies when the file exists but lacks the key; no_file applies when there is no file at
// all. For filename_as_barcode that gives true and false respectively.
struct BoolKey {
    bool ConfigValues::*field;
    bool missing, no_file;
};
struct IntKey {
    int32_t ConfigValues::*field;
    int32_t missing, no_file;
};
// on_read and on_write apply only to texts that come from or go to the file; placeholder also
// expands the no-file defaults.
struct TextKey {
    std::string ConfigValues::*field;
    string_view missing, no_file;
    OnRead on_read = OnRead::keep;
    OnWrite on_write = OnWrite::keep;
    Placeholder placeholder = Placeholder::none;
};
// The decimal separator: one character, defaulting to the process's current separator.
struct SeparatorKey {};
// A key that is read (into outline_Tool_Id) but removed by every save.
struct RetiredKey {
    // Only one default: a retired key has no no-file value of its own, so set_no_file_config uses
    // missing as well.
    std::string ConfigValues::*field;
    string_view missing;
};

// Which alternative the variant holds decides which lambda runs in each of the four walks over the
// table.
struct StoredSetting {
    string_view section;
    string_view key;
    std::variant<BoolKey, IntKey, TextKey, SeparatorKey, RetiredKey> value;
};

constexpr string_view P = "%program_CNC%\\";
using V = ConfigValues;

// In the order the file is written.
constexpr StoredSetting stored_settings[] = {
    {"Config", "paint_contour", BoolKey{&V::paint_contour, true, true}},
    {"Config", "paint_directions", BoolKey{&V::paint_directions, true, true}},
    {"Config", "paint_axes", BoolKey{&V::paint_axes, true, true}},
    {"Config", "paint_help_lines", BoolKey{&V::paint_help_lines, true, true}},
    {"Config", "paint_dimensions", BoolKey{&V::paint_dimensions, true, true}},
    {"Config", "paint_veneers", BoolKey{&V::paint_veneers, true, true}},
    {"Config", "show_all_works_in_TRVK", BoolKey{&V::show_all_works_in_TRVK, true, true}},
    {"Config", "show_veneers_in_TRVK", BoolKey{&V::show_veneers_in_TRVK, true, true}},
    {"Config", "show_numbering_in_TRVK", BoolKey{&V::show_numbering_in_TRVK, true, true}},
    {"Config", "decimal_separator", SeparatorKey{}},
    {"Config", "export_all_to_ext", TextKey{&V::export_all_to_ext, "DXF", "DXF"}},
    {"Config", "outlineToolId", RetiredKey{&V::outline_Tool_Id, "-1"}},
    {"Config", "outlineToolIndx", IntKey{&V::outline_Tool_Indx, -1, -1}},
    {"Config", "filename_as_barcode", BoolKey{&V::filename_as_barcode, true, false}},
    {"Config", "filename_assemblyTAGS", TextKey{&V::filename_assemblyTAGS, D1, D2, OnRead::map_tags}},
    {"Config", "auto_regenerate", BoolKey{&V::auto_regenerate, true, true}},
    {"Config", "input_plate_precision", IntKey{&V::input_plate_precision, 2, 2}},
    {"Config", "export_main_directory",
     TextKey{&V::export_main_directory, D3_slash, D3, OnRead::add_backslash_map_tags}},
    {"Config", "complement_export_directory",
     TextKey{&V::complement_export_directory, D4, D4, OnRead::add_backslash_map_tags}},
    {"Config", "export_report_main_directory",
     TextKey{&V::export_report_main_directory, D3_slash, D3, OnRead::add_backslash_map_tags}},
    {"Config", "complement_export_report_directory",
     TextKey{&V::complement_export_report_directory, D5, D6, OnRead::drop_backslash_map_tags}},
    {"Config", "table_export_informations_scheme",
     TextKey{&V::table_export_informations_scheme, D7, D9, OnRead::map_tags, OnWrite::tabs_as_tags}},
    {"Config", "export_report_scheme",
     TextKey{&V::export_report_scheme, D8, D9, OnRead::map_tags, OnWrite::tabs_as_tags}},
    {"Config", "dir_templates",
     TextKey{&V::dir_templates, "%program_CNC%\\Templates\\", "%program_CNC%\\Templates\\", OnRead::keep,
             OnWrite::collapse, Placeholder::program_CNC}},
    {"Config", "dir_tools",
     TextKey{&V::dir_tools, "%program_CNC%\\Tools\\", "%program_CNC%\\Tools\\", OnRead::keep, OnWrite::collapse,
             Placeholder::program_CNC}},
    {"Config", "dir_parameters",
     TextKey{&V::dir_parameters, "%program_CNC%\\Parameters\\", "%program_CNC%\\Parameters\\", OnRead::keep,
             OnWrite::collapse, Placeholder::program_CNC}},
    {"Config", "dir_export_report",
     TextKey{&V::dir_export_report, "%plugins%\\sheetout\\sheetout\\", "%plugins%\\sheetout\\", OnRead::keep,
             OnWrite::collapse, Placeholder::plugins}},
    {"Config", "dir_ExportSchemes",
     TextKey{&V::dir_ExportSchemes, "%program_CNC%\\ExportSchemes\\", "%program_CNC%\\ExportSchemes\\",
             OnRead::keep, OnWrite::collapse, Placeholder::program_CNC}},
    {"Config", "file_tools",
     TextKey{&V::file_tools, "Tools.txt", "Tools.txt", OnRead::keep, OnWrite::keep, Placeholder::program_CNC}},
    {"Config", "file_parameters",
     TextKey{&V::file_parameters, "Parameters.txt", "Parameters.txt", OnRead::keep, OnWrite::keep,
             Placeholder::program_CNC}},
    {"Config", "file_export_report",
     TextKey{&V::file_export_report, "CNC_REPORT.exporter", "CNC_REPORT.exporter", OnRead::keep, OnWrite::keep,
             Placeholder::plugins}},
    {"DXF", "dxf_scheme", TextKey{&V::file_dxf_scheme, "dxf_scheme", "dxf_scheme"}},
    {"TCN", "tcn_scheme", TextKey{&V::file_tcn_scheme, "tcn_scheme", "tcn_scheme"}},
    {"XCS", "xcs_scheme", TextKey{&V::file_xcs_scheme, "xcs_scheme", "xcs_scheme"}},
    {"HOP", "hop_scheme", TextKey{&V::file_hop_scheme, "hop_scheme", "hop_scheme"}},
    {"MPR", "mpr_scheme", TextKey{&V::file_mpr_scheme, "mpr_scheme", "mpr_scheme"}},
    {"BPP", "bpp_scheme", TextKey{&V::file_bpp_scheme, "bpp_scheme", "bpp_scheme"}},
    {"TLF", "tlf_scheme", TextKey{&V::file_tlf_scheme, "tlf_scheme", "tlf_scheme"}},
    {"FMC", "fmc_scheme", TextKey{&V::file_fmc_scheme, "fmc_scheme", "fmc_scheme"}},
    {"F4G", "f4g_scheme", TextKey{&V::file_f4g_scheme, "f4g_scheme", "f4g_scheme"}},
    {"Config", "dimensioning_font_size", IntKey{&V::dimensioning_font_size, 100, 50}},
    {"Config", "export_picture_high", IntKey{&V::export_picture_high, 2000, 2000}},
    {"Config", "add_number_to_file_end", BoolKey{&V::add_number_to_file_end, false, false}},
    {"Config", "gap_tolerance_to_surface", IntKey{&V::gap_tolerance_to_surface, 18, 18}},
    {"Config", "gap_veneers_trvk", IntKey{&V::gap_veneers_trvk, 0, 0}},
    {"Config", "gap_veneers_editor", IntKey{&V::gap_veneers_editor, 20, 20}},
    {"Config", "revers_export_as_separate", BoolKey{&V::reverse_export_as_separate, false, false}},
    {"Config", "generate_report_automatically", BoolKey{&V::generate_report_automatically, false, false}},
};

// Asked again on each call, so it follows the process's format settings as they are at that
// moment.
std::string current_separator() { return rt::current_format_settings().decimal_separator; }

// Gives 0 for empty text; otherwise it decodes only the first UTF-8 code point, so "," gives
// U+002C and any further characters are dropped.
char32_t first_character(string_view text) {
    if (text.empty()) return 0;
    std::size_t position = 0;
    return rt::next_code_point(text, position);
}

// keep returns the text untouched, without mapping tags; the other three treatments adjust the
// final backslash and then pass the text through MapLegacyTags. With add_backslash_map_tags,
// "D:\\out" becomes "D:\\out\\" before mapping, and an empty text becomes a lone backslash.
std::string treat_read_text(std::string text, OnRead treatment) {
    switch (treatment) {
    case OnRead::keep:
        return text;
    case OnRead::add_backslash_map_tags:
        if (text.empty() || text.back() != '\\') text += '\\';
        break;
    case OnRead::drop_backslash_map_tags:
        if (!text.empty() && text.back() == '\\') text.pop_back();
        break;
    case OnRead::map_tags:
        break;
    }
    return MapLegacyTags(text);
}

// Only the two placeholder kinds are expanded; Placeholder::none leaves the text as it is.
std::string expand_placeholder(const std::string& text, Placeholder placeholder) {
    switch (placeholder) {
    case Placeholder::program_CNC:
        return expand_program_path(text);
    case Placeholder::plugins:
        return expand_plugins_path(text);
    case Placeholder::none:
        break;
    }
    return text;
}

// tabs_as_tags turns each tab byte into "[Tab]", so "a\tb" is written as "a[Tab]b". A collapse
// entry without the plugins placeholder is collapsed as a program path.
std::string text_to_write(const TextKey& key, const std::string& text) {
    switch (key.on_write) {
    case OnWrite::keep:
        break;
    case OnWrite::tabs_as_tags: {
        std::string result;
        for (char c : text) {
            if (c == '\t') result += "[Tab]";
            else result += c;
        }
        return result;
    }
    case OnWrite::collapse:
        return key.placeholder == Placeholder::plugins ? collapse_plugins_path(text) : collapse_program_path(text);
    }
    return text;
}

// Gathers the lambdas into one overload set for std::visit; the deduction guide lets Visitor{...}
// be written without template arguments.
template <class... F>
struct Visitor : F... {
    using F::operator()...;
};
template <class... F>
Visitor(F...) -> Visitor<F...>;

}  // namespace

// Every table entry is assigned, so no field listed there keeps a value from before the read. A
// missing key takes its missing default, and a text key is treated before it is expanded, so tag
// mapping and backslash handling act on the unexpanded text.
void read_config_file(const rt::IniDocument& ini, ConfigValues& values) {
    for (const StoredSetting& s : stored_settings) {
        std::visit(Visitor{
                       [&](const BoolKey& k) { values.*k.field = ini.read_bool(s.section, s.key, k.missing); },
                       [&](const IntKey& k) { values.*k.field = ini.read_integer(s.section, s.key, k.missing); },
                       [&](const TextKey& k) {
                           std::string text = ini.read_string(s.section, s.key, k.missing);
                           values.*k.field = expand_placeholder(treat_read_text(std::move(text), k.on_read), k.placeholder);
                       },
                       [&](const SeparatorKey&) {
                           // An empty value has no first character: the current separator stands in.
                           std::string text = ini.read_string(s.section, s.key, current_separator());
                           // The current separator is also the default for a missing key, so both
                           // a missing and an empty value end up as the process's separator.
                           values.decimal_separator = first_character(text.empty() ? current_separator() : text);
                       },
                       [&](const RetiredKey& k) { values.*k.field = ini.read_string(s.section, s.key, k.missing); },
                   },
                   s.value);
    }
}

// Copies only the fields named in the table. Fields outside it, such as was_edited, view_from,
// dimensioning_mode_X/Y and aktualizuj_dziedziczenia, keep their values in to.
void copy_stored_settings(const ConfigValues& from, ConfigValues& to) {
    for (const StoredSetting& s : stored_settings) {
        std::visit(Visitor{
                       [&](const BoolKey& k) { to.*k.field = from.*k.field; },
                       [&](const IntKey& k) { to.*k.field = from.*k.field; },
                       [&](const TextKey& k) { to.*k.field = from.*k.field; },
                       [&](const SeparatorKey&) { to.decimal_separator = from.decimal_separator; },
                       [&](const RetiredKey& k) { to.*k.field = from.*k.field; },
                   },
                   s.value);
    }
}

// No-file texts get placeholder expansion but no read treatment, so export_main_directory starts
// as D3 without a final backslash.
void set_no_file_config(ConfigValues& values) {
    for (const StoredSetting& s : stored_settings) {
        std::visit(Visitor{
                       [&](const BoolKey& k) { values.*k.field = k.no_file; },
                       [&](const IntKey& k) { values.*k.field = k.no_file; },
                       [&](const TextKey& k) { values.*k.field = expand_placeholder(std::string(k.no_file), k.placeholder); },
                       [&](const SeparatorKey&) { values.decimal_separator = first_character(current_separator()); },
                       [&](const RetiredKey& k) { values.*k.field = k.missing; },
                   },
                   s.value);
    }
}

// Writes into the document in table order and does not save it anywhere itself. A separator of 0
// is written as an empty value, which reading turns back into the current separator. Each retired
// key is deleted, so it disappears from the file.
void write_config_file(const ConfigValues& values, rt::IniDocument& ini) {
    for (const StoredSetting& s : stored_settings) {
        std::visit(Visitor{
                       [&](const BoolKey& k) { ini.write_bool(s.section, s.key, values.*k.field); },
                       [&](const IntKey& k) { ini.write_integer(s.section, s.key, values.*k.field); },
                       [&](const TextKey& k) { ini.write_string(s.section, s.key, text_to_write(k, values.*k.field)); },
                       [&](const SeparatorKey&) {
                           std::string text;
                           if (values.decimal_separator != 0) rt::append_utf8(text, values.decimal_separator);
                           ini.write_string(s.section, s.key, text);
                       },
                       [&](const RetiredKey&) { ini.delete_key(s.section, s.key); },
                   },
                   s.value);
    }
}

namespace {

// A file name is joined to its folder's value by plain concatenation, so the folder must end in a
// backslash for the result to be a path inside it.
struct PathSetting {
    string_view section, key;
    std::string ConfigValues::*field;
    std::string ConfigValues::*folder = nullptr;  // the folder setting a file name lies in
};

// The five folders come before the file names that lie in them; check_config_paths relies on every
// folder a file names having its own entry here.
constexpr PathSetting path_settings[] = {
    {"Config", "dir_templates", &V::dir_templates},
    {"Config", "dir_tools", &V::dir_tools},
    {"Config", "dir_parameters", &V::dir_parameters},
    {"Config", "dir_export_report", &V::dir_export_report},
    {"Config", "dir_ExportSchemes", &V::dir_ExportSchemes},
    {"Config", "file_tools", &V::file_tools, &V::dir_tools},
    {"Config", "file_parameters", &V::file_parameters, &V::dir_parameters},
    {"Config", "file_export_report", &V::file_export_report, &V::dir_export_report},
    {"DXF", "dxf_scheme", &V::file_dxf_scheme, &V::dir_ExportSchemes},
    {"TCN", "tcn_scheme", &V::file_tcn_scheme, &V::dir_ExportSchemes},
    {"XCS", "xcs_scheme", &V::file_xcs_scheme, &V::dir_ExportSchemes},
    {"HOP", "hop_scheme", &V::file_hop_scheme, &V::dir_ExportSchemes},
    {"MPR", "mpr_scheme", &V::file_mpr_scheme, &V::dir_ExportSchemes},
    {"BPP", "bpp_scheme", &V::file_bpp_scheme, &V::dir_ExportSchemes},
    {"TLF", "tlf_scheme", &V::file_tlf_scheme, &V::dir_ExportSchemes},
    {"FMC", "fmc_scheme", &V::file_fmc_scheme, &V::dir_ExportSchemes},
    {"F4G", "f4g_scheme", &V::file_f4g_scheme, &V::dir_ExportSchemes},
};

// The templates that folder and file names of an export and the report are made from.
constexpr std::pair<string_view, string_view> name_templates[] = {
    {"Config", "export_main_directory"},        {"Config", "complement_export_directory"},
    {"Config", "filename_assemblyTAGS"},        {"Config", "export_report_main_directory"},
    {"Config", "complement_export_report_directory"},
};

}  // namespace

// The flag in each problem is true for a missing [Config] section and for control characters, and
// false for unreadable lines and for values that are not numbers.
std::vector<TSettingsProblem> check_config_file(const rt::IniDocument& ini, const std::string& file) {
    std::vector<TSettingsProblem> problems;
    const auto at_line = [&](std::size_t line) {
        return file + ", line " + rt::int_to_str(static_cast<int64_t>(line)) + ": ";
    };
    if (!ini.section_exists("Config"))
        problems.push_back({file + " holds no section [Config]: it is no settings file, and every setting would "
                                   "take its default",
                            true});
    // A file that is no INI text at all would give a line for each of its lines.
    constexpr std::size_t lines_told = 3;
    // At most three lines are named and the rest are summed up: five unreadable lines give three
    // line problems plus "2 more lines".
    const std::vector<std::size_t> unreadable = ini.unreadable_lines();
    for (std::size_t i = 0; i < std::min(unreadable.size(), lines_told); ++i)
        problems.push_back({at_line(unreadable[i]) + "no setting (a setting is a line key=value)", false});
    if (unreadable.size() > lines_told)
        problems.push_back({file + ": " + rt::int_to_str(static_cast<int64_t>(unreadable.size() - lines_told)) +
                                " more lines that are no settings",
                            false});
    for (const StoredSetting& s : stored_settings) {
        // Only boolean and integer keys can fail to parse; text keys are skipped here.
        if (!std::holds_alternative<BoolKey>(s.value) && !std::holds_alternative<IntKey>(s.value)) continue;
        const std::optional<std::string> text = ini.find(s.section, s.key);
        // A text that reads as a number gives the same value whatever the default.
        if (!text || ini.read_integer(s.section, s.key, 0) == ini.read_integer(s.section, s.key, 1)) continue;
        problems.push_back({at_line(ini.line_number(s.section, s.key)) + "\"" + *text + "\" is not a number; " +
                                std::string(s.key) + " takes its default",
                            false});
    }
    // A NUL would cut the name where the system reads it: the check of the whole text would pass
    // and the file go elsewhere. Where the key is missing its default holds none.
    const auto check_name = [&](string_view section, string_view key) {
        const std::optional<std::string> text = ini.find(section, key);
        if (!text) return;
        // Only the first control character found is reported, shown in readable form.
        if (const std::optional<char> control = control_character_in(*text))
            problems.push_back({at_line(ini.line_number(section, key)) + std::string(key) +
                                    " holds the control character " +
                                    shown_with_control_characters(std::string(1, *control)) +
                                    ", which no folder or file name may hold",
                                true});
    };
    for (const auto& [section, key] : name_templates) check_name(section, key);
    for (const PathSetting& s : path_settings) check_name(s.section, s.key);
    return problems;
}

namespace {

// The setting's text is turned into a file-system path before the length limit is checked.
bool names_too_long_a_path(const std::string& path) { return too_long_for_file_system(to_file_path(path)); }

}  // namespace

// The check uses the loaded values, so placeholders are already expanded, while ini serves only
// for line numbers.
std::vector<TSettingsProblem> check_config_paths(const ConfigValues& values, const rt::IniDocument& ini,
                                                 const std::string& file) {
    std::vector<TSettingsProblem> problems;
    // Most settings name the same few folders: each path is asked about once.
    std::unordered_map<std::string, bool> too_long;
    // The first question about a path stores its answer; every later question about the same text
    // reuses it.
    const auto names_too_long = [&](const std::string& path) {
        const auto [known, added] = too_long.try_emplace(path);
        if (added) known->second = names_too_long_a_path(path);
        return known->second;
    };
    for (const PathSetting& s : path_settings) {
        // A file under a folder that is already too long is skipped, because the folder's own
        // entry reports it: a long dir_ExportSchemes gives one problem, not ten.
        if (s.folder && names_too_long(values.*s.folder)) continue;
        // For example, a dir_tools of "C:\\CNC\\Tools\\" and a file_tools of "Tools.txt" are
        // checked as "C:\\CNC\\Tools\\Tools.txt".
        const std::string path = s.folder ? values.*s.folder + values.*s.field : values.*s.field;
        if (!names_too_long(path)) continue;
        const std::size_t line = ini.line_number(s.section, s.key);
        // A line number of 0 means the key is not in the file and the value came from a default,
        // so the message names no line.
        const std::string where = line > 0 ? ", line " + rt::int_to_str(static_cast<int64_t>(line)) : "";
        problems.push_back({file + where + ": " + std::string(s.key) +
                                " names a path too long for the file system; nothing can be read or written there",
                            true});
    }
    return problems;
}
