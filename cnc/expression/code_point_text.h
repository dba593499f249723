#pragma once
// Texts counted in code points (the calculator's length, copy, pos, delete, insert).
#include <cstdint>
#include <string>
#include <string_view>

// `count` code points from the 1-based `index` (an index below 1 counts as
// 1); empty when the index lies beyond the text or the count is below 1.
std::string copy_code_points(std::string_view text, std::int64_t index, std::int64_t count);

// 1-based code-point position of the first `sub` in `text`, 0 when absent or `sub` is empty.
std::int64_t find_code_points(std::string_view sub, std::string_view text);

// Byte offset of the code point with the 0-based code-point index (the text size beyond it).
std::size_t code_point_offset(std::string_view text, std::int64_t index);

// Every (or the first) `from` replaced by `to`, letters compared without regard to case when
// `ignore_case` is set; an empty `from` changes nothing.
std::string replace_text(std::string_view text, std::string_view from, std::string_view to, bool all,
                         bool ignore_case);
