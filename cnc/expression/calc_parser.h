#pragma once
// Recursive-descent parser of the calculator. The grammar has one flat level for almost all
// binary operators (stored formulas rely on it):
//   expression = term { ("+" | "-") term }
//   term       = ["-"] ["+"] factor { op factor }    op: * / div mod | in and or = < <= > >= <> like wildcard , ;
//   factor     = ( "(" expression | value | function "(" expression ) { "^" value | "^" "(" value ")" }
#include <memory>
#include <string_view>

#include "cnc/expression/calc_tree.h"

// Parses an already bracketed formula (BracketArguments). The result's `result` is what Test
// returns: the node count, or -1 with an empty tree when brackets do not balance or an error
// was recorded.
std::shared_ptr<ParsedFormula> parse_formula(std::string_view formula, std::string_view decimal_separator);

// Deeper nesting of parentheses and function calls is refused, so no formula exhausts the stack.
inline constexpr int kMaxFormulaNesting = 400;
