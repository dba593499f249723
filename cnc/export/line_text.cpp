/*
 * Replaces line-breaking characters and those the caller lists with "_" in place, so the length
 * stays the same.
 */
#include "cnc/export/line_text.h"

namespace {

bool breaks_line(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && c != '\t') || byte == 0x7F;
}

}  // namespace

std::string line_text(std::string_view text, std::string_view unsafe) {
    std::string out;
    append_line_text(out, text, unsafe);
    return out;
}

void append_line_text(std::string& out, std::string_view text, std::string_view unsafe) {
    // Only the appended bytes are scanned; what out already held stays as it was.
    const std::size_t from = out.size();
    out += text;
    for (std::size_t i = from; i < out.size(); ++i)
        if (breaks_line(out[i]) || unsafe.find(out[i]) != std::string_view::npos) out[i] = '_';
}
