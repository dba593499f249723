/*
 * Converts text between UTF-8 and two single-byte pages, using a table per page of the code points
 * of bytes 0x80..0xFF; bytes below 0x80 pass unchanged both ways. Decoding indexes the table by
 * byte minus 0x80; encoding binary-searches a copy sorted by code point, built once per page on
 * first use. The conversion loops alternate between copying a whole ASCII run and handling one
 * non-ASCII byte or code point. The default page sits in an atomic read from TARVIK_CODEPAGE at
 * first use and replaced by set_system_code_page.
 */
#include "platform/runtime/code_page.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <utility>

#include "platform/runtime/utf8.h"

namespace rt {
namespace {

using UpperHalf = std::array<char16_t, 128>;  // code points of bytes 0x80..0xFF

// Indexed by byte minus 0x80; each entry is that byte's code point in the page.
constexpr UpperHalf windows_1250 = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr UpperHalf windows_1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x00AA, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00AF,
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x00B9, 0x00BA, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00BF,
    0x00C0, 0x00C1, 0x00C2, 0x00C3, 0x00C4, 0x00C5, 0x00C6, 0x00C7,
    0x00C8, 0x00C9, 0x00CA, 0x00CB, 0x00CC, 0x00CD, 0x00CE, 0x00CF,
    0x00D0, 0x00D1, 0x00D2, 0x00D3, 0x00D4, 0x00D5, 0x00D6, 0x00D7,
    0x00D8, 0x00D9, 0x00DA, 0x00DB, 0x00DC, 0x00DD, 0x00DE, 0x00DF,
    0x00E0, 0x00E1, 0x00E2, 0x00E3, 0x00E4, 0x00E5, 0x00E6, 0x00E7,
    0x00E8, 0x00E9, 0x00EA, 0x00EB, 0x00EC, 0x00ED, 0x00EE, 0x00EF,
    0x00F0, 0x00F1, 0x00F2, 0x00F3, 0x00F4, 0x00F5, 0x00F6, 0x00F7,
    0x00F8, 0x00F9, 0x00FA, 0x00FB, 0x00FC, 0x00FD, 0x00FE, 0x00FF,
};

const UpperHalf& upper_half(CodePage page) {
    return page == CodePage::windows_1252 ? windows_1252 : windows_1250;
}

// (code point, byte) pairs sorted by code point, for the way back.
using ReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

// Pairs each code point with its byte 0x80 + i, then sorts by code point (ties by byte) so
// lower_bound can search it.
ReverseTable make_reverse(const UpperHalf& half) {
    ReverseTable table{};
    for (std::size_t i = 0; i < half.size(); ++i) table[i] = {half[i], static_cast<unsigned char>(0x80 + i)};
    std::sort(table.begin(), table.end());
    return table;
}

const ReverseTable& reverse_table(CodePage page) {
    // Function-local statics are built once, on the first call, and that first build is
    // thread-safe under the language's rules for static initialization.
    static const ReverseTable r1250 = make_reverse(windows_1250);
    static const ReverseTable r1252 = make_reverse(windows_1252);
    return page == CodePage::windows_1252 ? r1252 : r1250;
}

// The byte of the code point at pos (which moves past it); nullopt when the page lacks it.
std::optional<char> code_page_byte(const ReverseTable& table, std::string_view utf8, std::size_t& pos) {
    // Below 0x80 the code point is its own byte in both pages, so the table is not searched; a NUL
    // still yields an engaged optional.
    const char32_t cp = next_code_point(utf8, pos);
    if (cp < 0x80) return static_cast<char>(cp);
    const auto it = std::lower_bound(table.begin(), table.end(), cp,
                                     [](const auto& entry, char32_t key) { return entry.first < key; });
    // A code point absent from the table gives nullopt, including any above the 16-bit range of
    // the char16_t entries, where lower_bound reaches the end.
    if (it == table.end() || it->first != cp) return std::nullopt;
    return static_cast<char>(it->second);
}

bool equal_ignoring_ascii_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
        return lower(x) == lower(y);
    });
}

CodePage code_page_from_environment() {
    // Unset, or set to a name parse_code_page rejects, falls back to windows_1250.
    const char* value = std::getenv("TARVIK_CODEPAGE");
    return value ? parse_code_page(value).value_or(CodePage::windows_1250) : CodePage::windows_1250;
}

std::atomic<int>& configured_page() {
    // Held as an int in an atomic so set_system_code_page and readers on other threads do not
    // race; the environment is read only when this static is first initialized.
    static std::atomic<int> page{static_cast<int>(code_page_from_environment())};
    return page;
}

// Copies the run of ASCII at pos, the same bytes in UTF-8 and in every page (most of a settings or
// machine file), and moves pos past it; false when there is none.
bool copy_ascii_run(std::string& out, std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    // When pos already sits on a byte of 0x80 or more nothing is appended, and the caller handles
    // that byte itself.
    out.append(text.substr(start, pos - start));
    return pos > start;
}

}  // namespace

std::optional<CodePage> parse_code_page(std::string_view name) {
    // Strips at most one prefix, compared without ASCII case, and only when something follows it:
    // "CP1252" becomes "1252", while "cp" alone stays "cp" and is rejected. The number must then
    // match exactly.
    for (std::string_view prefix : {"windows-", "cp"}) {
        if (name.size() > prefix.size() && equal_ignoring_ascii_case(name.substr(0, prefix.size()), prefix)) {
            name.remove_prefix(prefix.size());
            break;
        }
    }
    if (name == "1250") return CodePage::windows_1250;
    if (name == "1252") return CodePage::windows_1252;
    return std::nullopt;
}

CodePage system_code_page() { return static_cast<CodePage>(configured_page().load()); }

void set_system_code_page(CodePage page) { configured_page().store(static_cast<int>(page)); }

std::string code_page_to_utf8(std::string_view bytes, CodePage page) {
    const UpperHalf& half = upper_half(page);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();)
        if (!copy_ascii_run(out, bytes, pos)) append_utf8(out, half[static_cast<unsigned char>(bytes[pos++]) - 0x80]);
    return out;
}

std::string utf8_to_code_page(std::string_view utf8, CodePage page) {
    const ReverseTable& table = reverse_table(page);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();)
        if (!copy_ascii_run(out, utf8, pos)) out += code_page_byte(table, utf8, pos).value_or('?');
    return out;
}

bool code_page_holds(std::string_view utf8, CodePage page) {
    const ReverseTable& table = reverse_table(page);
    // Skips no ASCII run: ASCII code points come back from code_page_byte as bytes, so only
    // non-ASCII ones can make this false; empty text holds.
    for (std::size_t pos = 0; pos < utf8.size();)
        if (!code_page_byte(table, utf8, pos)) return false;
    return true;
}

std::string replace_outside_code_page(std::string_view utf8, CodePage page, char replacement) {
    const ReverseTable& table = reverse_table(page);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t start = pos;
        // Keeps the original UTF-8 bytes of a character the page has, without converting them, and
        // writes one replacement character for each one it lacks.
        if (code_page_byte(table, utf8, pos))
            out.append(utf8.substr(start, pos - start));
        else
            out += replacement;
    }
    return out;
}

}  // namespace rt
