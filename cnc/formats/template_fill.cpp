#include "cnc/formats/template_fill.h"

#include <vector>

#include "platform/runtime/format_directives.h"

std::string fill_template(std::string_view pattern, std::initializer_list<std::string_view> values) {
    const std::vector<rt::FormatArg> args(values.begin(), values.end());
    return rt::format(pattern, std::span<const rt::FormatArg>(args));
}
