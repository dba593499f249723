#pragma once
// 16-byte interface and object identifiers, constructed at compile time from their
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" text.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct GUID {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    uint8_t data4[8] = {};

    friend constexpr bool operator==(const GUID&, const GUID&) = default;
    friend constexpr auto operator<=>(const GUID&, const GUID&) = default;

    constexpr bool is_empty() const { return *this == GUID{}; }
};

namespace guid_detail {
constexpr int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace guid_detail

// Parses "{8-4-4-4-12}" (braces required, hex digits of either case). Empty on a malformed text.
constexpr std::optional<GUID> try_parse_guid(std::string_view text) {
    if (text.size() != 38 || text.front() != '{' || text.back() != '}') return std::nullopt;
    constexpr int dash[] = {9, 14, 19, 24};
    for (int d : dash)
        if (text[d] != '-') return std::nullopt;
    uint8_t bytes[16] = {};
    int n = 0;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '-') continue;
        int hi = guid_detail::hex_digit(text[i]);
        int lo = i + 1 < text.size() ? guid_detail::hex_digit(text[i + 1]) : -1;
        if (hi < 0 || lo < 0 || text[i + 1] == '-') return std::nullopt;
        if (n >= 16) return std::nullopt;
        bytes[n++] = static_cast<uint8_t>(hi * 16 + lo);
        ++i;
    }
    if (n != 16) return std::nullopt;
    GUID g;
    g.data1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
    g.data2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
    g.data3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
    for (int i = 0; i < 8; ++i) g.data4[i] = bytes[8 + i];
    return g;
}

// For literals: a malformed text fails to compile when used in a constant expression.
consteval GUID make_guid(std::string_view text) {
    auto g = try_parse_guid(text);
    if (!g) throw "malformed GUID literal";
    return *g;
}

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
std::string guid_to_string(const GUID& g);

// A new random (version 4) GUID.
GUID new_guid();
