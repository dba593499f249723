#pragma once
// Values that the bracket tags and the preprocessor's macros share: the date and time forms,
// parts of a unique id, a file's title, zero-padded numbering and veneer names.
#include <string>
#include <string_view>

#include "base/tapi/structure.h"
#include "base/veneer_interfaces.h"
#include "platform/runtime/date_time.h"

// Year, month, day with at least two digits each, joined by "_": "2024_05_07".
std::string tag_date_text(rt::DateTime value);
// Hour (24-hour clock), minute, second: "09_05_00".
std::string tag_time_text(rt::DateTime value);

// The id without its first and last character: a braced GUID without its braces.
std::string uid_without_braces(std::string_view uid);
// count characters from the id's second one.
std::string uid_prefix(std::string_view uid, std::size_t count);

// The file name without folder ("\" or "/") and extension.
std::string file_title(std::string_view path);

// The numbering read as an integer (0 when it is not one) with at least `digits` digits.
std::string padded_numbering(std::string_view numbering, int digits);

// Metres as whole millimetres, halves away from zero: 0.6 -> "600".
std::string whole_millimetres(double metres);

// The catalogue name of the veneer on that edge of the block; empty when the edge has none or
// the veneer plug-in is absent, "_unknown_veneer_" when the catalogue lacks the veneer.
std::string veneer_name(INBlock* block, TVeneerSide side);
