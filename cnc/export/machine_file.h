#pragma once
// Machine program files: the text's lines, split at CR LF, lone CR or lone LF, each followed by
// CR LF (the last one too), in the system's single-byte code page without a byte-order mark.
// File names are Windows-style texts as the settings build them.
#include <string>
#include <string_view>

std::string crlf_lines(std::string_view text);

// Creates or overwrites the file; characters the code page lacks become "?".
void write_machine_file(const std::string& file_name, std::string_view text);

bool machine_file_exists(const std::string& file_name);
