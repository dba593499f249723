#pragma once
// The last step of a TCN main program: parameters whose value came out empty are taken out.
// A template writes a parameter as a name, "=" and a value followed by a blank; with an empty
// value "=" is followed directly by the blank. Such a parameter loses its name and its "=";
// the name runs back to the blank before it, or to the start of its line (a record never
// reaches into the one before it). Then every run of blanks becomes a single blank.
#include <string>
#include <string_view>

std::string drop_empty_parameters(std::string_view text);
