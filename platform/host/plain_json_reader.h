#pragma once
// A quick reader for the plain JSON that project files hold, into nlohmann's tree.
#include <nlohmann/json.hpp>
#include <string_view>

namespace host {

// Reads `text` into `out` when it is one JSON value of the plain kind the project writer makes:
// strings without \u escapes, valid UTF-8, numbers that fit a double, nesting of at most a few
// hundred levels. The tree is the one nlohmann::json::parse makes of the same text (an object
// keeps the last of equal keys, a number without fraction or exponent is an integer while it
// fits one). Anything else, errors included, gives false and leaves `out` undefined: the caller
// parses that text with nlohmann, which reads it or tells what is wrong.
bool read_plain_json(std::string_view text, nlohmann::json& out);

}  // namespace host
