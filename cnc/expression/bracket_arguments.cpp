#include "cnc/expression/bracket_arguments.h"

#include <vector>

namespace {

// Calls `step(i, c)` for each character outside string literals and sets.
template <class Step>
void scan_outside_literals(std::string_view formula, Step step) {
    bool in_string = false, in_set = false;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (in_string) {
            if (c == '"') in_string = false;
        } else if (in_set) {
            if (c == ']') in_set = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[') {
            in_set = true;
        } else {
            step(i, c);
        }
    }
}

}  // namespace

std::string BracketArguments(std::string_view formula) {
    if (formula.find(',') == std::string_view::npos) return std::string(formula);

    // First the parentheses that hold a comma of their own, then the text: one pass each, so
    // the time stays linear however the lists nest.
    std::vector<bool> is_list(formula.size(), false);
    std::vector<std::size_t> open;  // grows with the nesting, so any depth is safe
    scan_outside_literals(formula, [&](std::size_t i, char c) {
        if (c == '(') open.push_back(i);
        else if (c == ')' && !open.empty()) open.pop_back();
        else if (c == ',' && !open.empty()) is_list[open.back()] = true;
    });

    std::string out;
    out.reserve(formula.size() + formula.size() / 2 + 8);
    std::size_t copied = 0;
    open.clear();
    scan_outside_literals(formula, [&](std::size_t i, char c) {
        if (c != '(' && c != ')' && c != ',') return;
        out.append(formula.substr(copied, i - copied));
        copied = i + 1;
        if (c == '(') {
            open.push_back(i);
            out += is_list[i] ? "((" : "(";
        } else if (c == ')') {
            if (!open.empty()) {
                if (is_list[open.back()]) out += ')';
                open.pop_back();
            }
            out += ')';
        } else {
            out += "),(";
        }
    });
    out.append(formula.substr(copied));
    return out;
}
