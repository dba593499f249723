#include "cnc/formats/template_fill.h"

#include <vector>

#include "platform/runtime/format_directives.h"

namespace {

std::string format_all(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<rt::FormatArg> args(values.begin(), values.end());
    return rt::format(pattern, std::span<const rt::FormatArg>(args));
}

}  // namespace

std::string fill_template(std::string_view pattern, std::initializer_list<std::string_view> values) {
    // Schemes write plain "%s" and "%%": those are filled here, a template with any other
    // directive (or one that runs out of values, for its error) by the general formatter.
    std::string out;
    out.reserve(pattern.size() + 16 * values.size());
    const std::string_view* next = values.begin();
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t percent = pattern.find('%', pos);
        if (percent == std::string_view::npos) {
            out += pattern.substr(pos);
            break;
        }
        out += pattern.substr(pos, percent - pos);
        const char directive = percent + 1 < pattern.size() ? pattern[percent + 1] : '\0';
        if (directive == '%') {
            out += '%';
        } else if (directive == 's' && next != values.end()) {
            out += *next++;
        } else {
            return format_all(pattern, values);
        }
        pos = percent + 2;
    }
    return out;
}
