#pragma once
// Names for machine programs and file names: Polish letters folded to their plain forms.
#include <string>
#include <string_view>

// Lower-cased, Polish letters folded, every character but a to z dropped:
// "Półka_1 Górna" -> "polkagorna".
std::string plain_letters(std::string_view text);

// Polish letters folded and the characters # % & * : < > ? / \ ~ replaced by '_'; everything
// else kept byte for byte. The result has as many characters as the text.
std::string safe_file_name(std::string_view text);
