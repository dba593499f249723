/*
 * Finds the INI file behind a hive from environment variables, looks a value up in it through
 * load_ini_document, and turns the value text into the bytes a registry read would give.
 * registry_value_bytes picks the form by prefix: dword:, hex: and sz: texts are parsed strictly, a
 * bare decimal number becomes a DWORD, and any other text becomes a UTF-16 string.
 * read_registry_value ties these together and returns nullopt for a missing file, key or value,
 * for a malformed text and for a thrown Exception.
 */
#include "platform/runtime/registry_store.h"

#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/runtime/exception.h"
#include "platform/runtime/ini_file.h"
#include "platform/runtime/number_parse.h"
#include "platform/runtime/utf8.h"

namespace rt {
namespace {

// An unset variable and one set to an empty string both give an empty path, which callers treat as
// absent.
std::filesystem::path environment_path(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

// Lowest byte first: 0x0000002A gives 2A 00 00 00.
std::string dword_bytes(std::uint32_t value) {
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return bytes;
}

std::optional<int> hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

std::optional<std::string> parse_dword(std::string_view digits) {
    // At most 8 hex digits fit 32 bits, so the shift below never drops set bits; "dword:" with
    // nothing after it, or with nine digits, gives nullopt.
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = hex_digit(c);
        if (!digit) return std::nullopt;
        value = value << 4 | static_cast<std::uint32_t>(*digit);
    }
    return dword_bytes(value);
}

// Each comma-separated item is one or two hex digits, so "01,ff" gives 01 FF. An empty list gives
// no bytes, and a trailing comma just ends the list. An empty item, as in "01,,02", or an item of
// three digits gives nullopt.
std::optional<std::string> parse_hex_bytes(std::string_view list) {
    std::string bytes;
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view item = list.substr(0, comma);
        if (item.empty() || item.size() > 2) return std::nullopt;
        int value = 0;
        for (char c : item) {
            const auto digit = hex_digit(c);
            if (!digit) return std::nullopt;
            value = value * 16 + *digit;
        }
        bytes += static_cast<char>(value);
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    return bytes;
}

// An optional leading minus must be followed by at least one digit. So "-" alone and "+5" are not
// decimal, and they fall through to the string form.
bool is_decimal(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Each UTF-16 unit is stored low byte first, and two zero bytes end the string, so "1" gives 31 00
// 00 00.
std::string string_bytes(std::string_view text) {
    std::string bytes;
    for (char16_t unit : utf8_to_utf16(text)) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    bytes.append(2, '\0');
    return bytes;
}

}  // namespace

// An empty result comes only from the user hive, when none of its three variables is set.
std::filesystem::path registry_file(RegistryHive hive) {
    if (hive == RegistryHive::local_machine) {
        const auto path = environment_path("TARVIK_REGISTRY_SYSTEM");
        return path.empty() ? std::filesystem::path("/etc/tarvik/registry.ini") : path;
    }
    if (auto path = environment_path("TARVIK_REGISTRY_USER"); !path.empty()) return path;
    if (auto config = environment_path("XDG_CONFIG_HOME"); !config.empty()) return config / "tarvik" / "registry.ini";
    if (auto home = environment_path("HOME"); !home.empty()) return home / ".config" / "tarvik" / "registry.ini";
    return {};
}

std::optional<std::string> registry_value_bytes(std::string_view text) {
    // The prefixes are tested before the decimal check, so "dword:12" is read as hex and never
    // reaches the decimal branch.
    if (text.starts_with("dword:")) return parse_dword(text.substr(6));
    if (text.starts_with("hex:")) return parse_hex_bytes(text.substr(4));
    if (text.starts_with("sz:")) return string_bytes(text.substr(3));
    // The accepted range runs from the int32 minimum to the uint32 maximum, so both -1 and
    // 4294967295 pass. -1 casts to 0xFFFFFFFF and gives FF FF FF FF. A decimal text outside the
    // range, such as 4294967296, gives nullopt and is not kept as a string.
    if (is_decimal(text)) {
        std::int64_t value;
        if (!try_str_to_int(text, value) || value < std::numeric_limits<std::int32_t>::min() ||
            value > std::numeric_limits<std::uint32_t>::max())
            return std::nullopt;
        return dword_bytes(static_cast<std::uint32_t>(value));
    }
    return string_bytes(text);
}

std::optional<std::string> read_registry_value(RegistryHive hive, std::string_view key, std::string_view name) {
    const std::filesystem::path file = registry_file(hive);
    if (file.empty()) return std::nullopt;
    try {
        // The key names the INI section and the name names the line within it. A missing section
        // or line gives an empty optional.
        const auto text = load_ini_document(file).find(key, name);
        return text ? registry_value_bytes(*text) : std::nullopt;
    } catch (const Exception&) {
        return std::nullopt;  // an unreadable hive is a hive without the key
    }
}

}  // namespace rt
