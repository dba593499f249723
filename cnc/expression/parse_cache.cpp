/*
 * Keeps parsed formulas in a thread-local open-addressing hash table, keyed by the FNV-1a hash of
 * the formula text and checked against the stored text. cached_parse drops everything when the
 * decimal separator changes, returns a hit as the shared parse, and on a miss parses the bracketed
 * text, stores it and hands out the same pointer. The table doubles from 1024 slots to keep its
 * load at or below three fifths. Nothing is removed one by one; the whole table is cleared when
 * 20000 formulas are held.
 */
#include "cnc/expression/parse_cache.h"

#include <cstdint>
#include <string>
#include <vector>

#include "cnc/expression/bracket_arguments.h"
#include "cnc/expression/calc_parser.h"
#include "platform/runtime/format_settings.h"

namespace {

// Bounds the memory taken by formulas that are evaluated once (generated texts).
constexpr std::size_t kMaxCachedFormulas = 20000;

// FNV-1a: formulas are short, and every model value looks one up.
std::uint64_t hash_formula(std::string_view text) {
    // Standard 64-bit FNV-1a offset basis and prime.
    std::uint64_t h = 14695981039346656037ull;
    for (char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Open addressing over a power-of-two table, each parse under the text it holds.
class Cache {
public:
    // The separator every cached parse was made under.
    std::string separator;

    std::shared_ptr<const ParsedFormula>* find(std::string_view formula, std::uint64_t hash) {
        // Before the first add there are no slots, and mask() would wrap around.
        if (_slots.empty()) return nullptr;
        for (std::size_t i = hash & mask();; i = (i + 1) & mask()) {
            Slot& slot = _slots[i];
            // An empty slot ends the probe chain; with no single removals no chain is ever broken.
            if (!slot.parsed) return nullptr;
            // The hash is compared first, and the text settles collisions.
            if (slot.hash == hash && slot.parsed->text == formula) return &slot.parsed;
        }
    }

    void add(std::uint64_t hash, std::shared_ptr<const ParsedFormula> parsed) {
        if (_count >= kMaxCachedFormulas) clear();
        // The load stays at or below 3/5. Example: 1024 slots hold 614 entries, and adding the
        // 615th gives 615*5 = 3075 > 3072, so the table grows to 2048. An empty table grows to
        // 1024 on its first add.
        if ((_count + 1) * 5 > _slots.size() * 3) grow();
        std::size_t i = hash & mask();
        while (_slots[i].parsed) i = (i + 1) & mask();
        _slots[i] = Slot{hash, std::move(parsed)};
        ++_count;
    }

    void clear() {
        // The slot count is kept, so no regrowth follows a clear.
        for (Slot& slot : _slots) slot = Slot{};
        _count = 0;
    }

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::shared_ptr<const ParsedFormula> parsed;
    };
    // Valid only for a nonzero power-of-two size.
    std::size_t mask() const { return _slots.size() - 1; }

    void grow() {
        std::vector<Slot> old = std::move(_slots);
        // Each entry is placed again because its index depends on the new mask.
        _slots.assign(old.empty() ? 1024 : old.size() * 2, Slot{});
        for (Slot& slot : old) {
            if (!slot.parsed) continue;
            std::size_t i = slot.hash & mask();
            while (_slots[i].parsed) i = (i + 1) & mask();
            _slots[i] = std::move(slot);
        }
    }

    std::vector<Slot> _slots;
    std::size_t _count = 0;
};

Cache& cache() {
    // One cache per thread, so no locking.
    thread_local Cache c;
    return c;
}

}  // namespace

std::shared_ptr<const ParsedFormula> cached_parse(std::string_view formula) {
    Cache& c = cache();
    const std::string& separator = rt::current_format_settings().decimal_separator;
    if (separator != c.separator) {
        c.clear();
        c.separator = separator;
    }
    const std::uint64_t hash = hash_formula(formula);
    if (std::shared_ptr<const ParsedFormula>* found = c.find(formula, hash)) return *found;
    // The parse depends on the separator, so it goes with the cache key.
    std::shared_ptr<ParsedFormula> parsed = parse_formula(BracketArguments(formula), separator);
    parsed->text = formula;
    c.add(hash, parsed);
    return parsed;
}

// Clears only the calling thread's cache.
void clear_parse_cache() { cache().clear(); }
