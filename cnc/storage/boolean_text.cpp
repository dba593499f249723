#include "cnc/storage/boolean_text.h"

#include <cstdint>

#include "platform/runtime/number_parse.h"
#include "platform/runtime/text_case.h"

std::optional<bool> try_boolean_text(std::string_view text) {
    // As the writer spells them, first: every Boolean of a program reads one of these.
    if (text == "false") return false;
    if (text == "true") return true;
    if (rt::equal_ignoring_case(text, "true")) return true;
    if (rt::equal_ignoring_case(text, "false")) return false;
    int64_t n = 0;
    if (rt::try_str_to_int(text, n)) return n != 0;
    return std::nullopt;
}
