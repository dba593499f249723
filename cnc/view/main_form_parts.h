#pragma once
// What the editing window's source files share among themselves.

// A toolbar button that shows no hint.
inline constexpr const char* no_hint_property = "no_hint";
