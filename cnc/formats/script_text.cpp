#include "cnc/formats/script_text.h"

std::string script_text(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (const char c : text) {
        if (c == '"' || c == '\'' || c == '\\') continue;
        const auto byte = static_cast<unsigned char>(c);
        safe += byte < 0x20 || byte == 0x7F ? ' ' : c;
    }
    return safe;
}
