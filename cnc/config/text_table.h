#pragma once
// The text tables the plug-in writes ("Tools.txt", "Parameters.txt", the export-information
// table): UTF-8 with byte order mark, one record per line ended by CR LF, fields separated by
// one TAB without quoting. Reading accepts a missing byte order mark and CR LF, LF or CR.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Fields that a table cannot hold: TAB, CR and LF would split the record.
bool fits_table_field(std::string_view text);

std::vector<std::string> split_fields(std::string_view line);
std::string join_fields(const std::vector<std::string>& fields);

// The file's lines; a file saved in the system code page by a plain editor reads without loss.
std::vector<std::string> read_table_lines(const std::filesystem::path& path);
// Creates the missing folders of the path first. Raises rt::EFileError when writing fails.
void write_table_lines(const std::filesystem::path& path, const std::vector<std::string>& lines);

// "Tools.txt, line 3: <text>." for the load reports of the tables.
std::string table_line_message(const std::filesystem::path& path, std::size_t line_number, std::string_view text);
