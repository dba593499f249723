#pragma once
// Searching a list of texts.
#include <span>
#include <string>
#include <string_view>

// Index of the first item equal to the text, letter case included; -1 when there is none.
inline int strings_index_of(std::string_view text, std::span<const std::string> list) {
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == text) return static_cast<int>(i);
    return -1;
}
