#include "cnc/formats/tcn_parameter_cleanup.h"

namespace {

bool ends_name(char c) { return c == ' ' || c == '\r' || c == '\n'; }

}  // namespace

std::string drop_empty_parameters(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p != end) {
        // Runs without a blank or "=" are copied whole.
        const char* run = p;
        while (p != end && *p != ' ' && *p != '=') ++p;
        out.append(run, p);
        if (p == end) break;
        if (*p == '=' && p + 1 != end && p[1] == ' ') {
            std::size_t name_start = out.size();
            while (name_start > 0 && !ends_name(out[name_start - 1])) --name_start;
            out.resize(name_start);
            ++p;
            continue;
        }
        // Blanks are collapsed as they are copied: the text written so far never ends in two.
        if (*p != ' ' || out.empty() || out.back() != ' ') out += *p;
        ++p;
    }
    return out;
}
