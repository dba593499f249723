#pragma once
// Order of texts for the text fallback of < <= > >=: letters compare by their lower-case
// forms (simple Unicode mapping) code point by code point, so "apple" < "Banana"; texts that
// differ only in case put lower case first ("abc" < "Abc"). Independent of any locale.
#include <string_view>

int collate_texts(std::string_view a, std::string_view b);
