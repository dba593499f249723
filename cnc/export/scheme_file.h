#pragma once
// The scheme files of the machine formats: INI files the user edits and the writers read afresh
// at every build. A file lies at the settings' dir_ExportSchemes followed directly by the
// format's file-name setting. Keys are read from "General" unless a format says otherwise;
// a missing key takes its default, so every read rewrites every field of the record.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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
// byte-order mark). A file that is missing or cannot be read raises rt::EFileError naming it:
// a build from defaults alone would write every template as "empty".
TSchemeReader open_scheme_file(std::string_view file_name_setting);

// While one lives (an export run), each scheme file is read once into each record: a later
// build finds the record as that read left it and the same scheme use to check, and a file
// that could not be read fails it with the same message. Outside one, every build reads the
// file afresh, so that an edited scheme takes effect at the next export.
class ScopedSchemeReads {
public:
    ScopedSchemeReads();
    ~ScopedSchemeReads();
    ScopedSchemeReads(const ScopedSchemeReads&) = delete;
    ScopedSchemeReads& operator=(const ScopedSchemeReads&) = delete;
};

// The read of the scheme file named by the setting into one record, the run's own when it has
// one:
//   TSchemeRead read(&record, setting);
//   if (read.reused()) return;
//   const TSchemeReader file = read.open();  ... fill the record ...  read.done();
class TSchemeRead {
public:
    TSchemeRead(const void* record, std::string_view file_name_setting);
    // The run has read this file into the record: its scheme use is back, or its error raised.
    bool reused() const;
    TSchemeReader open();
    // The record is filled: later builds of the run take it as it is.
    void done();

private:
    const void* _record;
    std::string _path;
    bool _reused = false;
};

// What the builds of one program made of the scheme files they read: watched from
// reset_scheme_use to check_scheme_use, around each build.
struct TSchemeUse {
    std::string path;  // the last file read, as a path of this system; empty when none was
    bool is_ini = true;  // the file holds INI text, not something else
    std::vector<std::string> templates_defaulted;  // asked for, not in the file: "empty"
    std::vector<std::size_t> unreadable_lines;
    int empty_lines = 0;  // lines of the text built that are a defaulted template
};
const TSchemeUse& scheme_use();
void reset_scheme_use();
// After a build of `text`: rt::EFileError when the file read is no INI text (it is no scheme
// file: every line would be a default); counts the lines of the text that are "empty" because
// templates are missing from the file. An INI file with few keys, or none, is a scheme whose
// missing keys take their defaults.
void check_scheme_use(std::string_view text);
// What to tell the user of the last build's "empty" lines; empty when there were none.
std::string empty_templates_warning();
