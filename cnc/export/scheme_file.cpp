#include "cnc/export/scheme_file.h"

#include <filesystem>

#include "cnc/config/config.h"
#include "cnc/config/infos.h"
#include "cnc/config/program_folders.h"
#include "cnc/model/program_globals.h"
#include "platform/runtime/format_settings.h"
#include "platform/runtime/ini_file.h"

namespace {

constexpr std::string_view template_default = "empty";

void report_missing_scheme(const std::string& path) {
    if (!message_list) return;
    const std::string text = "Scheme file not found - " + path;
    if (message_list->ThatExists(text) >= 0) return;
    message_list->AddLine("", "", nullptr, text, isError_, active_part, "", 0);
}

}  // namespace

std::string TSchemeReader::template_value(std::string_view key, std::string_view section) const {
    return _document.read_string(section, key, template_default) + "\r\n";
}

std::string TSchemeReader::value(std::string_view key, std::string_view default_value,
                                 std::string_view section) const {
    return _document.read_string(section, key, default_value);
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
    return GetConfig()->get_dir_ExportSchemes() + std::string(file_name_setting);
}

TSchemeReader open_scheme_file(std::string_view file_name_setting) {
    const std::string path = scheme_file_path(file_name_setting);
    std::error_code error;
    if (!std::filesystem::is_regular_file(to_file_path(path), error)) {
        report_missing_scheme(path);
        return TSchemeReader();
    }
    return TSchemeReader(rt::load_ini_document(to_file_path(path)));
}
