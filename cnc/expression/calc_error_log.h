#pragma once
// The process-wide log of calculator errors: sorted, each distinct text once, never cleared.
// A program read while it holds any text is marked as erroneous.
#include <cstdint>
#include <string>

#include "platform/runtime/string_list.h"

// The log, or nil before the CNC calculator has been made (CalculCNC makes it) and after the
// module has released it. Calculators append to it while it exists.
rt::StringList* CalcErrorLog();
void create_calc_error_log();
void release_calc_error_log();
void append_to_calc_error_log(const std::string& text);
// Moves whenever the log is made, released or gains a text: equal revisions mean the same texts.
std::uint64_t calc_error_log_revision();
