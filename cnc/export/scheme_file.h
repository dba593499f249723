#pragma once
// The scheme files of the machine formats: INI files the user edits and the writers read afresh
// at every build. A file lies at the settings' dir_ExportSchemes followed directly by the
// format's file-name setting. Keys are read from "General" unless a format says otherwise;
// a missing key takes its default, so every read rewrites every field of the record.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/ini_document.h"

inline constexpr std::string_view scheme_section = "General";

// The two keys every scheme has, stored as read.
struct TExportSchemeCommon {
    std::string esDecimalSeparator;
    std::string esFormatFloat;
};

class TSchemeReader {
public:
    TSchemeReader() = default;
    explicit TSchemeReader(rt::IniDocument document) : _document(std::move(document)) {}

    // A template: the value (default "empty") followed by CR LF.
    std::string template_value(std::string_view key, std::string_view section = scheme_section) const;
    // A value as stored, without a line break.
    std::string value(std::string_view key, std::string_view default_value,
                      std::string_view section = scheme_section) const;
    // Decimal, or hexadecimal after "$" or "0x"; other text gives the default.
    int32_t integer(std::string_view key, int32_t default_value, std::string_view section = scheme_section) const;
    // An integer: 0 is false, any other number true.
    bool flag(std::string_view key, bool default_value, std::string_view section = scheme_section) const;
    // Read with the module's decimal separator; empty or other text gives the default.
    double real(std::string_view key, double default_value, std::string_view section = scheme_section) const;

    // DecimalSeparator (default "," unless the format has another) and FormatFloat ("0.##").
    void read_common(TExportSchemeCommon& record, std::string_view default_decimal_separator = ",") const;

private:
    rt::IniDocument _document;
};

std::string scheme_file_path(std::string_view file_name_setting);

// The scheme file named by the setting, read in the system code page (or UTF-16 after its
// byte-order mark). A missing file adds an error line naming it to the message list (once) and
// reads as empty, so the build goes on with every key's default.
TSchemeReader open_scheme_file(std::string_view file_name_setting);
