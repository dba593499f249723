#include "cnc/expression/parse_cache.h"

#include <string>
#include <unordered_map>

#include "cnc/expression/bracket_arguments.h"
#include "cnc/expression/calc_parser.h"
#include "platform/runtime/format_settings.h"

namespace {

// Bounds the memory taken by formulas that are evaluated once (generated texts).
constexpr std::size_t kMaxCachedFormulas = 20000;

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

struct Cache {
    std::string separator;
    std::unordered_map<std::string, std::shared_ptr<const ParsedFormula>, TextHash, std::equal_to<>> parsed;
};

Cache& cache() {
    thread_local Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const ParsedFormula> cached_parse(std::string_view formula) {
    Cache& c = cache();
    const std::string& separator = rt::current_format_settings().decimal_separator;
    if (separator != c.separator) {
        c.parsed.clear();
        c.separator = separator;
    }
    auto found = c.parsed.find(formula);
    if (found != c.parsed.end()) return found->second;
    if (c.parsed.size() >= kMaxCachedFormulas) c.parsed.clear();
    std::shared_ptr<ParsedFormula> parsed = parse_formula(BracketArguments(formula), separator);
    parsed->text = formula;
    c.parsed.emplace(parsed->text, parsed);
    return parsed;
}

void clear_parse_cache() { cache().parsed.clear(); }
