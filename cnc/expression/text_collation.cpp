/*
 * Orders texts case-blind first; only when that ties does the first differing code point decide.
 */
#include "cnc/expression/text_collation.h"

#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

int collate_texts(std::string_view a, std::string_view b) {
    if (int c = rt::compare_ignoring_case(a, b); c != 0) return c;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t x = rt::next_code_point(a, i);
        const char32_t y = rt::next_code_point(b, j);
        if (x == y) continue;
        // A code point counts as lower case when upper-casing it changes it.
        const bool x_lower = rt::to_upper(x) != x;
        const bool y_lower = rt::to_upper(y) != y;
        if (x_lower != y_lower) return x_lower ? -1 : 1;
        return x < y ? -1 : 1;
    }
    return 0;
}
