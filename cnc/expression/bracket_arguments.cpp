#include "cnc/expression/bracket_arguments.h"

#include <vector>

std::string BracketArguments(std::string_view formula) {
    if (formula.find(',') == std::string_view::npos) return std::string(formula);

    struct OpenParenthesis {
        std::size_t at;  // position of the "(" in the output
        bool is_list;    // a comma of its own has been seen
    };
    std::vector<OpenParenthesis> open;  // grows with the nesting, so any depth is safe
    std::string out;
    out.reserve(formula.size() + formula.size() / 2 + 8);
    bool in_string = false, in_set = false;
    for (char c : formula) {
        if (in_string) {
            if (c == '"') in_string = false;
            out += c;
            continue;
        }
        if (in_set) {
            if (c == ']') in_set = false;
            out += c;
            continue;
        }
        switch (c) {
        case '"': in_string = true; break;
        case '[': in_set = true; break;
        case '(': open.push_back({out.size(), false}); break;
        case ')':
            if (!open.empty()) {
                if (open.back().is_list) out += ')';
                open.pop_back();
            }
            break;
        case ',':
            // Only parentheses opened before this one lie before `at`, so their positions hold.
            if (!open.empty() && !open.back().is_list) {
                out.insert(open.back().at + 1, 1, '(');
                open.back().is_list = true;
            }
            out += "),(";
            continue;
        default: break;
        }
        out += c;
    }
    return out;
}
