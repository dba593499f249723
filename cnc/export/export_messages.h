#pragma once
// What an export tells the user: lines of the message list and the export-information lines.
#include <string>

#include "base/tapi/type_library.h"
#include "cnc/config/infos.h"

// The message list, made when it does not exist yet.
TInfos& export_messages();

// The line of a written file: a line of exactly that text already there counts one piece more;
// otherwise a new OK line with the entity's uid (braces kept) and name, one piece.
void add_file_message(IEntity& entity, const std::string& text, const std::string& file_name);
// Raises the piece count of the line at that position by one.
void count_repeated_info(int index);

// Appends to export_information_lines, making a new list when a message window has released it.
void add_export_information(std::string line);
