/*
 * Writes a GUID as its braced upper-case text, and makes random version 4 GUIDs from a generator
 * seeded once per thread.
 */
#include "base/guid.h"

#include <random>

std::string guid_to_string(const GUID& g) {
    static constexpr char hex[] = "0123456789ABCDEF";
    // Filled in place: appending a character at a time cost more than the rest of making an id.
    char text[38];
    // The buffer holds exactly 38 characters with no terminator: two braces, four dashes and 32
    // digits. The string takes all 38.
    char* p = text;
    auto put = [&](uint64_t v, int digits) {
        for (int i = digits - 1; i >= 0; --i) *p++ = hex[(v >> (i * 4)) & 0xF];
    };
    *p++ = '{';
    put(g.data1, 8);
    *p++ = '-';
    put(g.data2, 4);
    *p++ = '-';
    put(g.data3, 4);
    *p++ = '-';
    put(g.data4[0], 2);
    put(g.data4[1], 2);
    *p++ = '-';
    for (int i = 2; i < 8; ++i) put(g.data4[i], 2);
    *p++ = '}';
    return std::string(text, sizeof text);
}

GUID new_guid() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    uint64_t a = engine(), b = engine();
    GUID g;
    g.data1 = static_cast<uint32_t>(a >> 32);
    g.data2 = static_cast<uint16_t>(a >> 16);
    // Fixes the version nibble to 4 here, and below sets the top two bits of data4[0] to 10, the
    // standard variant; the other 122 bits stay random.
    g.data3 = static_cast<uint16_t>((a & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.data4[i] = static_cast<uint8_t>(b >> (56 - 8 * i));
    g.data4[0] = static_cast<uint8_t>((g.data4[0] & 0x3F) | 0x80);
    return g;
}
