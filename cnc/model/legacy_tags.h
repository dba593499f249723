#pragma once
// Tag templates saved by older versions name their values with tags that have since been
// renamed; settings pass every template through here when they are loaded.
#include <string>
#include <string_view>

// Replaces every old tag (letter case ignored) by its current form; other text is kept.
std::string MapLegacyTags(std::string_view text);
