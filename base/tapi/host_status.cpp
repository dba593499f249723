/*
 * Formats a status as 0x followed by eight uppercase hex digits and builds the message of the
 * exception raised for a failing host call.
 */
#include "base/tapi/host_status.h"

#include <cstdint>

std::string status_text(HRESULT code) {
    static constexpr char hex[] = "0123456789ABCDEF";
    auto v = static_cast<uint32_t>(code);
    std::string s = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) s += hex[(v >> shift) & 0xF];
    return s;
}

EOleSysError::EOleSysError(HRESULT code)
    : Exception("The host call failed with status " + status_text(code)), _code(code) {}
