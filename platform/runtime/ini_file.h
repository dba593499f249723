#pragma once
// An INI file on disk with the rules of IniDocument. Reading sees the file as it
// was when opened (or last written through this object). Every write re-reads
// the file, changes its one line and writes it back at once in the encoding it
// was found in (the system code page, UTF-8 or UTF-16 with byte order mark; a
// new file is written in the system code page), as the private-profile functions do;
// a text that would not read back as written (one the code page cannot hold, where a character
// would turn into "?") is written in UTF-16 with byte order mark instead. The file is replaced whole
// (write_file_bytes) and flushed to disk.
#include <filesystem>

#include "platform/runtime/file_replace.h"
#include "platform/runtime/ini_document.h"
#include "platform/runtime/text_encoding.h"

namespace rt {

class IniFile : private IniDocument {
public:
    // A missing file reads as empty; an unreadable one raises EFileError.
    explicit IniFile(std::filesystem::path path);

    const std::filesystem::path& path() const { return path_; }
    TextEncoding encoding() const { return encoding_; }
    const IniDocument& document() const { return *this; }
    void reload();

    using IniDocument::find;
    using IniDocument::keys;
    using IniDocument::read_bool;
    using IniDocument::read_float;
    using IniDocument::read_integer;
    using IniDocument::read_string;
    using IniDocument::section_exists;
    using IniDocument::sections;
    using IniDocument::value_exists;

    // Raise EFileError when the file cannot be written.
    void write_string(std::string_view section, std::string_view key, std::string_view value);
    void write_integer(std::string_view section, std::string_view key, std::int64_t value);
    void write_bool(std::string_view section, std::string_view key, bool value);
    void write_float(std::string_view section, std::string_view key, double value,
                     std::string_view decimal_separator = ".");
    void delete_key(std::string_view section, std::string_view key);
    void erase_section(std::string_view section);

private:
    template <class Change>
    void edit(Change&& change);

    std::filesystem::path path_;
    TextEncoding encoding_ = TextEncoding::ansi;
};

// Reads a whole file into a document (a missing file gives an empty one) and
// tells the encoding found, for callers that edit in memory and save once.
IniDocument load_ini_document(const std::filesystem::path& path, TextEncoding* encoding = nullptr);
// Writes the document whole, to disk unless told otherwise; a file that already holds exactly its
// bytes is not written.
void save_ini_document(const IniDocument& document, const std::filesystem::path& path,
                       TextEncoding encoding = TextEncoding::ansi, FileSync sync = FileSync::to_disk);

}  // namespace rt
