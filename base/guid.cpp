#include "base/guid.h"

#include <random>

std::string guid_to_string(const GUID& g) {
    // Written into a buffer and made a string once: every new element id is one.
    static constexpr char hex[] = "0123456789ABCDEF";
    char text[38];
    char* at = text;
    auto put = [&](uint64_t v, int digits) {
        for (int i = digits - 1; i >= 0; --i) *at++ = hex[(v >> (i * 4)) & 0xF];
    };
    *at++ = '{';
    put(g.data1, 8);
    *at++ = '-';
    put(g.data2, 4);
    *at++ = '-';
    put(g.data3, 4);
    *at++ = '-';
    put(g.data4[0], 2);
    put(g.data4[1], 2);
    *at++ = '-';
    for (int i = 2; i < 8; ++i) put(g.data4[i], 2);
    *at++ = '}';
    return std::string(text, at);
}

GUID new_guid() {
    static thread_local std::mt19937_64 engine{std::random_device{}()};
    uint64_t a = engine(), b = engine();
    GUID g;
    g.data1 = static_cast<uint32_t>(a >> 32);
    g.data2 = static_cast<uint16_t>(a >> 16);
    g.data3 = static_cast<uint16_t>((a & 0x0FFF) | 0x4000);
    for (int i = 0; i < 8; ++i) g.data4[i] = static_cast<uint8_t>(b >> (56 - 8 * i));
    g.data4[0] = static_cast<uint8_t>((g.data4[0] & 0x3F) | 0x80);
    return g;
}
