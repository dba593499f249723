#pragma once
// What an edge band can be. A veneer without a name is a blank row in every edge list, and a
// thickness or surplus no band has (negative, not finite, metres where millimetres were meant)
// would be drawn and exported as it stands.
#include <cstddef>
#include <string>

#include "base/veneer_interfaces.h"
#include "platform/runtime/ini_document.h"

// The largest thickness and surplus of a band, metres.
inline constexpr double largest_veneer_length = 0.1;
// The longest name, in characters, that the catalogue file gives back whole.
inline constexpr std::size_t longest_veneer_name = rt::ini_max_value_length;

// Why the name cannot stand; empty when it can. A name must also be one the catalogue file
// gives back as it was: a line break would end it there, the file cuts longer names, and bytes
// that are no character cannot be written as they are.
std::string veneer_name_fault(const std::string& name);
// Why the length cannot be a band's thickness or surplus (what: "thickness" or "surplus").
std::string veneer_length_fault(double metres, const std::string& what);
// The first of the three.
std::string veneer_fault(const TVeneer& veneer);
