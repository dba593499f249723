#include "cnc/expression/code_point_text.h"

#include <vector>

#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

std::size_t code_point_offset(std::string_view text, std::int64_t index) {
    if (index <= 0) return 0;
    return rt::code_point_prefix(text, static_cast<std::size_t>(index));
}

std::string copy_code_points(std::string_view text, std::int64_t index, std::int64_t count) {
    if (index < 1) index = 1;
    if (count < 1) return {};
    const std::size_t begin = code_point_offset(text, index - 1);
    if (begin >= text.size()) return {};
    std::string_view rest = text.substr(begin);
    return std::string(rest.substr(0, code_point_offset(rest, count)));
}

std::int64_t find_code_points(std::string_view sub, std::string_view text) {
    if (sub.empty()) return 0;
    const auto at = text.find(sub);
    if (at == std::string_view::npos) return 0;
    return static_cast<std::int64_t>(rt::code_point_count(text.substr(0, at))) + 1;
}

namespace {

struct Decoded {
    std::vector<char32_t> folded;        // code points as compared
    std::vector<std::size_t> offsets;    // byte offset of each code point, and the end
};

Decoded decode(std::string_view text, bool ignore_case) {
    Decoded d;
    for (std::size_t i = 0; i < text.size();) {
        d.offsets.push_back(i);
        char32_t c = rt::next_code_point(text, i);
        d.folded.push_back(ignore_case ? rt::to_lower(c) : c);
    }
    d.offsets.push_back(text.size());
    return d;
}

bool is_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

char ascii_folded(char c, bool ignore_case) { return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The text with the matches of `from` replaced by `to`, over n units of text (bytes or code
// points) where a match takes m units: matches_at(i) compares at unit i, offset(i) is the byte
// where unit i starts (offset(n) the end).
template <class MatchesAt, class Offset>
std::string replace_units(std::string_view text, std::size_t n, std::size_t m, std::string_view to, bool all,
                          MatchesAt matches_at, Offset offset) {
    std::string out;
    std::size_t copied = 0;  // units of `text` already written
    for (std::size_t i = 0; i + m <= n;) {
        if (matches_at(i)) {
            out.append(text.substr(offset(copied), offset(i) - offset(copied)));
            out.append(to);
            i += m;
            copied = i;
            if (!all) break;
        } else {
            ++i;
        }
    }
    out.append(text.substr(offset(copied)));
    return out;
}

}  // namespace

std::string replace_text(std::string_view text, std::string_view from, std::string_view to, bool all,
                         bool ignore_case) {
    if (from.empty()) return std::string(text);
    // Plain ASCII folds to ASCII alone, byte by byte: the same matches without decoding, which
    // layer names and tags ask for many times per work.
    if (is_ascii(text) && is_ascii(from)) {
        const auto matches_at = [&](std::size_t i) {
            for (std::size_t k = 0; k < from.size(); ++k)
                if (ascii_folded(text[i + k], ignore_case) != ascii_folded(from[k], ignore_case)) return false;
            return true;
        };
        return replace_units(text, text.size(), from.size(), to, all, matches_at, [](std::size_t i) { return i; });
    }
    const Decoded t = decode(text, ignore_case);
    const Decoded f = decode(from, ignore_case);
    const auto matches_at = [&](std::size_t i) {
        return std::equal(f.folded.begin(), f.folded.end(), t.folded.begin() + static_cast<std::ptrdiff_t>(i));
    };
    return replace_units(text, t.folded.size(), f.folded.size(), to, all, matches_at,
                         [&](std::size_t i) { return t.offsets[i]; });
}
