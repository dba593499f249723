/*
 * Matches text against a wildcard pattern. Both are first decoded from UTF-8 and lowercased per
 * code point, so case is ignored on both sides. The main loop walks text and pattern together and
 * remembers only the last "*". On a mismatch that star absorbs one more text character and
 * matching resumes after it. match_group decides a bracket group, and a "[" without a closing "]"
 * is compared as an ordinary character.
 */
#include "cnc/expression/pattern_match.h"

#include <vector>

#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

std::vector<char32_t> folded(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    // The reserve counts bytes, which is never fewer than the code points.
    for (std::size_t i = 0; i < text.size();) out.push_back(rt::to_lower(rt::next_code_point(text, i)));
    return out;
}

// Matches one character against the group starting after "[" at p; returns the position
// after the "]", or 0 when the group is not closed (then "[" is an ordinary character).
std::size_t match_group(const std::vector<char32_t>& pattern, std::size_t p, char32_t c, bool& matched) {
    bool negate = p < pattern.size() && pattern[p] == U'!';
    if (negate) ++p;
    bool found = false;
    std::size_t q = p;
    // A "]" right after "[" or "[!" is a member, not the end: "[]a]" matches "]" or "a".
    for (; q < pattern.size() && (pattern[q] != U']' || q == p); ++q) {
        // A range needs an end other than "]", so in "[a-]" the "-" is itself a member.
        if (q + 2 < pattern.size() && pattern[q + 1] == U'-' && pattern[q + 2] != U']') {
            if (c >= pattern[q] && c <= pattern[q + 2]) found = true;
            q += 2;
        } else if (pattern[q] == c) {
            found = true;
        }
    }
    if (q >= pattern.size()) return 0;
    // Inequality flips the result for "[!...]".
    matched = found != negate;
    return q + 1;
}

}  // namespace

bool matches_pattern(std::string_view text_utf8, std::string_view pattern_utf8) {
    const std::vector<char32_t> text = folded(text_utf8);
    const std::vector<char32_t> pattern = folded(pattern_utf8);
    // Greedy matching with one backtrack point: the last "*" seen.
    std::size_t t = 0, p = 0, star_p = std::string_view::npos, star_t = 0;
    while (t < text.size()) {
        if (p < pattern.size()) {
            const char32_t pc = pattern[p];
            if (pc == U'*') {
                // The star first matches nothing; star_t marks where its run ends.
                star_p = ++p;
                star_t = t;
                continue;
            }
            if (pc == U'?') {
                ++p, ++t;
                continue;
            }
            if (pc == U'[') {
                bool matched = false;
                std::size_t after = match_group(pattern, p + 1, text[t], matched);
                if (after != 0) {
                    if (matched) {
                        p = after, ++t;
                        continue;
                    }
                } else if (text[t] == pc) {
                    ++p, ++t;
                    continue;
                }
            } else if (text[t] == pc) {
                ++p, ++t;
                continue;
            }
        }
        // Without a star a mismatch fails; otherwise the star takes one more character and the
        // pattern after it is tried again.
        if (star_p == std::string_view::npos) return false;
        p = star_p;
        t = ++star_t;
    }
    while (p < pattern.size() && pattern[p] == U'*') ++p;
    return p == pattern.size();
}
