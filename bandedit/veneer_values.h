#pragma once
// What an edge band can be. A veneer without a name is a blank row in every edge list, and a
// thickness or surplus no band has (negative, not finite, metres where millimetres were meant)
// would be drawn and exported as it stands.
#include <string>

#include "base/veneer_interfaces.h"

// The largest thickness and surplus of a band, metres.
inline constexpr double largest_veneer_length = 0.1;

// Why the name cannot stand; empty when it can.
std::string veneer_name_fault(const std::string& name);
// Why the length cannot be a band's thickness or surplus (what: "thickness" or "surplus").
std::string veneer_length_fault(double metres, const std::string& what);
// The first of the three.
std::string veneer_fault(const TVeneer& veneer);
