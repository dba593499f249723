#pragma once
// Parsed formulas by formula text and decimal separator. Parsing has no effect outside the
// ParsedFormula it fills (its error is replayed by the caller), so a cached parse behaves
// exactly like parsing again.
#include <memory>
#include <string_view>

#include "cnc/expression/calc_tree.h"

// The bracketed and parsed `formula` under the current decimal separator.
std::shared_ptr<const ParsedFormula> cached_parse(std::string_view formula);

// Drops every cached parse (tests, and callers that want to free the memory).
void clear_parse_cache();
