/*
 * Opens export scheme files and records in one module-wide TSchemeUse what the latest read found:
 * the path, whether the file is INI text, and which template keys were missing. check_scheme_use
 * and empty_templates_warning report from that record after a text is built. While a
 * ScopedSchemeReads is open, TSchemeRead remembers each record's read by record pointer and path,
 * together with its use or its error. A second read of the same file for the same record is then
 * replaced by the remembered result.
 */
#include "cnc/export/scheme_file.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "cnc/config/config.h"
#include "cnc/config/program_folders.h"
#include "platform/runtime/float_text.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/string_list.h"
#include "platform/runtime/text_encoding.h"

namespace {

constexpr std::string_view template_default = "empty";

TSchemeUse& use() {
    static TSchemeUse record;
    return record;
}

// What one read of a file into a record left: the scheme use of the build, or the error.
struct TRememberedRead {
    const void* record = nullptr;
    std::string path;
    TSchemeUse use;
    std::optional<std::string> error;
};

struct TRunReads {
    int scopes = 0;
    std::vector<TRememberedRead> reads;
};

TRunReads& run_reads() {
    static TRunReads reads;
    return reads;
}

// Each record has at most one entry; an entry for another path counts as not remembered, and the
// file is read again.
TRememberedRead* remembered(const void* record, const std::string& path) {
    for (TRememberedRead& read : run_reads().reads)
        if (read.record == record) return read.path == path ? &read : nullptr;
    return nullptr;
}

void remember(const void* record, const std::string& path, std::optional<std::string> error) {
    TRunReads& run = run_reads();
    // Nothing is remembered outside a scope, and a new read of a record replaces its old one. The
    // use is copied as it stands now, so done belongs after the build that fills
    // templates_defaulted.
    if (run.scopes == 0) return;
    std::erase_if(run.reads, [&](const TRememberedRead& read) { return read.record == record; });
    run.reads.push_back({record, path, use(), std::move(error)});
}

TSchemeReader open_scheme_file_at(const std::string& path) {
    std::error_code error;
    // A missing file leaves the use record as the previous read set it.
    if (!std::filesystem::is_regular_file(to_file_path(path), error))
        throw rt::EFileError("Scheme file not found - " + to_file_path(path).string());
    rt::IniDocument document = rt::load_ini_document(to_file_path(path));
    use().path = to_file_path(path).string();
    use().unreadable_lines = document.unreadable_lines();
    // A file of INI text is a scheme however few keys it holds; one with lines that are no INI
    // and no section at all is something else put in its place.
    use().is_ini = use().unreadable_lines.empty() || !document.sections().empty();
    return TSchemeReader(std::move(document));
}

// The value of a template key; one the file lacks is noted as defaulted.
std::optional<std::string> find_template(const rt::IniDocument& document, std::string_view section,
                                         std::string_view key) {
    std::optional<std::string> value = document.find(section, key);
    // Each missing key is noted once, however often its template is asked for.
    if (!value && std::find(use().templates_defaulted.begin(), use().templates_defaulted.end(), key) ==
                      use().templates_defaulted.end())
        use().templates_defaulted.emplace_back(key);
    return value;
}

}  // namespace

const TSchemeUse& scheme_use() { return use(); }
void reset_scheme_use() { use() = TSchemeUse(); }

void check_scheme_use(std::string_view text) {
    TSchemeUse& used = use();
    // An empty path means no scheme file was read, so there is nothing to check.
    if (used.path.empty()) return;
    if (!used.is_ini) {
        std::string message = "Scheme file " + used.path + " holds none of the format's keys: it is no scheme file";
        if (!used.unreadable_lines.empty())
            message += " (line " + rt::int_to_str(static_cast<int64_t>(used.unreadable_lines.front())) +
                       " is no INI line)";
        throw rt::EFileError(message);
    }
    if (used.templates_defaulted.empty()) return;
    // Only lines exactly equal to empty are counted, added to any count from earlier texts; a
    // template whose own text is empty counts too.
    for (const std::string& line : rt::split_lines(text))
        if (line == template_default) ++used.empty_lines;
}

std::string empty_templates_warning() {
    const TSchemeUse& used = use();
    if (used.empty_lines == 0) return {};
    std::string keys;
    for (const std::string& key : used.templates_defaulted) keys += (keys.empty() ? "" : ", ") + key;
    return "Lines written as \"empty\": the scheme file " + used.path + " has no template for " + keys;
}

std::string TSchemeReader::template_value(std::string_view key, std::string_view section) const {
    // A missing template yields empty, which check_scheme_use later counts; each template ends
    // with CR LF.
    return find_template(_document, section, key).value_or(std::string(template_default)) + "\r\n";
}

std::string TSchemeReader::value(std::string_view key, std::string_view default_value,
                                 std::string_view section) const {
    return _document.find(section, key).value_or(std::string(default_value));
}

int32_t TSchemeReader::integer(std::string_view key, int32_t default_value, std::string_view section) const {
    return _document.read_integer(section, key, default_value);
}

bool TSchemeReader::flag(std::string_view key, bool default_value, std::string_view section) const {
    return _document.read_bool(section, key, default_value);
}

double TSchemeReader::real(std::string_view key, double default_value, std::string_view section) const {
    return _document.read_float(section, key, default_value, rt::current_format_settings().decimal_separator);
}

void TSchemeReader::read_common(TExportSchemeCommon& record, std::string_view default_decimal_separator) const {
    record.esDecimalSeparator = value("DecimalSeparator", default_decimal_separator);
    record.esFormatFloat = value("FormatFloat", "0.##");
}

std::string scheme_file_path(std::string_view file_name_setting) {
    // The folder and file name are joined as they are, with no separator added between them.
    return GetConfig()->get_dir_ExportSchemes() + std::string(file_name_setting);
}

TSchemeReader open_scheme_file(std::string_view file_name_setting) {
    return open_scheme_file_at(scheme_file_path(file_name_setting));
}

ScopedSchemeReads::ScopedSchemeReads() { ++run_reads().scopes; }

ScopedSchemeReads::~ScopedSchemeReads() {
    // Only the end of the outermost scope forgets the reads, so nested runs share them.
    if (--run_reads().scopes == 0) run_reads().reads.clear();
}

TSchemeRead::TSchemeRead(const void* record, std::string_view file_name_setting)
    : _record(record), _path(scheme_file_path(file_name_setting)) {
    const TRememberedRead* read = remembered(record, _path);
    if (!read) return;
    // A remembered failure is raised again without touching the file; a remembered success
    // restores the use the first read left, and reused tells the caller so.
    if (read->error) throw rt::EFileError(*read->error);
    use() = read->use;
    _reused = true;
}

bool TSchemeRead::reused() const { return _reused; }

TSchemeReader TSchemeRead::open() {
    try {
        return open_scheme_file_at(_path);
    } catch (const rt::EFileError& e) {
        // Only file errors are remembered; other exceptions pass through without a record.
        remember(_record, _path, std::string(e.what()));
        throw;
    }
}

void TSchemeRead::done() { remember(_record, _path, std::nullopt); }
