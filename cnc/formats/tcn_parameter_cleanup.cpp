#include "cnc/formats/tcn_parameter_cleanup.h"

namespace {

bool ends_name(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string drop_empty_parameters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t p = 0; p < text.size(); ++p) {
        const char c = text[p];
        if (c == '=' && p + 1 < text.size() && text[p + 1] == ' ') {
            std::size_t name_start = out.size();
            while (name_start > 0 && !ends_name(out[name_start - 1])) --name_start;
            out.resize(name_start);
            continue;
        }
        // Blanks are collapsed as they are copied: the text written so far never ends in two.
        if (c == ' ' && !out.empty() && out.back() == ' ') continue;
        out += c;
    }
    return out;
}
