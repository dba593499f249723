/*
 * Folds Polish letters to plain ASCII by their index in two parallel strings, one code point at a
 * time. plain_letters keeps only a to z, and safe_file_name also replaces characters that break
 * file names.
 */
#include "cnc/model/letter_folding.h"

#include "platform/runtime/text_case.h"
#include "platform/runtime/utf8.h"

namespace {

// Each letter matches the character at the same index in plain_forms; ż and ź both fold to z.
constexpr std::u32string_view polish_letters = U"ąćęłńóśżźĄĆĘŁŃÓŚŻŹ";
constexpr std::u32string_view plain_forms = U"acelnoszzACELNOSZZ";
constexpr std::u32string_view file_name_breakers = U"#%&*:<>?/\\~";

// The plain form of a Polish letter, or the character itself.
char32_t fold_polish(char32_t c) {
    const std::size_t i = polish_letters.find(c);
    return i == std::u32string_view::npos ? c : plain_forms[i];
}

}  // namespace

std::string plain_letters(std::string_view text) {
    const std::string lower = rt::lower_case(text);
    std::string result;
    for (std::size_t pos = 0; pos < lower.size();) {
        const char32_t c = fold_polish(rt::next_code_point(lower, pos));
        // Tested after folding, so "ł" counts as "l"; digits, spaces and punctuation are dropped.
        if (c >= U'a' && c <= U'z') result += static_cast<char>(c);
    }
    return result;
}

std::string safe_file_name(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t start = pos;
        const char32_t c = rt::next_code_point(text, pos);
        // A breaker becomes '_', a Polish letter its one plain byte, and any other code point is
        // copied as its original bytes from start to pos.
        if (file_name_breakers.find(c) != std::u32string_view::npos)
            result += '_';
        else if (const char32_t folded = fold_polish(c); folded != c)
            result += static_cast<char>(folded);
        else
            result.append(text.substr(start, pos - start));
    }
    return result;
}
