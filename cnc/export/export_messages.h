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

// An error line of the panel: its uid and name, the panel as host entity, no program element.
// A line of exactly that text for that panel is not added twice.
void add_part_error(IEntity& part, const std::string& text);

// The works left out during the current export run: every "left out" warning counts its works.
void count_work_left_out(int32_t works = 1);
int32_t works_left_out();
void reset_works_left_out();
