/*
 * Wraps an expression in a mirroring prefix and a closing bracket, or unwraps one already wrapped,
 * so mirroring twice gives the term back; blanks are ignored when matching the wrapper.
 */
#include "cnc/editor/mirror_expression.h"

#include <optional>

namespace {

std::string without_blanks(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text)
        if (c != ' ') result += c;
    return result;
}

// The term inside a mirrored expression, none when the expression is not one.
std::optional<std::string> mirrored_term(std::string_view expression, std::string_view prefix) {
    const std::string text = without_blanks(expression);
    const std::string head = without_blanks(prefix);
    if (text.size() <= head.size() || !text.starts_with(head) || text.back() != ')') return std::nullopt;
    int depth = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] != ')') continue;
        // The bracket the prefix opened must close at the very end.
        if (--depth == 0 && i >= head.size()) {
            if (i + 1 != text.size()) return std::nullopt;
            return text.substr(head.size(), text.size() - head.size() - 1);
        }
    }
    return std::nullopt;
}

}  // namespace

bool is_mirrored_expression(std::string_view expression, std::string_view prefix) {
    return mirrored_term(expression, prefix).has_value();
}

std::string mirror_expression(const std::string& expression, std::string_view prefix) {
    // A blank or empty expression stays as it is instead of being wrapped around nothing.
    if (without_blanks(expression).empty()) return expression;
    if (std::optional<std::string> term = mirrored_term(expression, prefix)) return *term;
    return std::string(prefix) + expression + " )";
}
