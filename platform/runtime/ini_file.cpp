#include "platform/runtime/ini_file.h"

#include <system_error>


namespace rt {

IniDocument load_ini_document(const std::filesystem::path& path, TextEncoding* encoding) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        if (encoding) *encoding = TextEncoding::ansi;
        return IniDocument();
    }
    DecodedText decoded = read_text_file(path, TextEncoding::ansi);
    if (encoding) *encoding = decoded.encoding;
    return IniDocument(decoded.text);
}

namespace {

bool file_holds(const std::filesystem::path& path, const std::string& bytes) {
    std::error_code error;
    if (std::filesystem::file_size(path, error) != bytes.size() || error) return false;
    try {
        return read_file_bytes(path) == bytes;
    } catch (const EFileError&) {
        return false;
    }
}

}  // namespace

void save_ini_document(const IniDocument& document, const std::filesystem::path& path, TextEncoding encoding,
                       FileSync sync) {
    // A file in the code page would turn what the page lacks into "?", and a text beginning with
    // the code page's letters for a byte order mark would read back as another encoding.
    const std::string bytes = encode_text_to_read_back(document.text(), encoding, TextEncoding::ansi);
    // A file that already holds these bytes is left alone: writing it again to disk would cost
    // every run that saves unchanged settings a wait for the disk.
    if (file_holds(path, bytes)) return;
    write_file_bytes(path, bytes, sync);
}

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) { reload(); }

void IniFile::reload() { static_cast<IniDocument&>(*this) = load_ini_document(path_, &encoding_); }

template <class Change>
void IniFile::edit(Change&& change) {
    reload();
    const std::string before = text();
    change(static_cast<IniDocument&>(*this));
    if (text() != before) save_ini_document(*this, path_, encoding_);
}

void IniFile::write_string(std::string_view section, std::string_view key, std::string_view value) {
    edit([&](IniDocument& doc) { doc.write_string(section, key, value); });
}

void IniFile::write_integer(std::string_view section, std::string_view key, std::int64_t value) {
    edit([&](IniDocument& doc) { doc.write_integer(section, key, value); });
}

void IniFile::write_bool(std::string_view section, std::string_view key, bool value) {
    edit([&](IniDocument& doc) { doc.write_bool(section, key, value); });
}

void IniFile::write_float(std::string_view section, std::string_view key, double value,
                          std::string_view decimal_separator) {
    edit([&](IniDocument& doc) { doc.write_float(section, key, value, decimal_separator); });
}

void IniFile::delete_key(std::string_view section, std::string_view key) {
    edit([&](IniDocument& doc) { doc.delete_key(section, key); });
}

void IniFile::erase_section(std::string_view section) {
    edit([&](IniDocument& doc) { doc.erase_section(section); });
}

}  // namespace rt
