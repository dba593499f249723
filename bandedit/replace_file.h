#pragma once
// Writing a file so that it is never seen half-written: the bytes go to a temporary file beside
// it, which then takes the file's place in one rename. When anything fails the old file stays as
// it was and the temporary file is removed.
#include <filesystem>
#include <string_view>

// rt::EFileError when the bytes cannot be written or the file cannot be replaced.
void replace_file(const std::filesystem::path& path, std::string_view bytes);
