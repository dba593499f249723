#pragma once
// Every command and input handler of the editing window and its frames runs through run_handler:
// an error ends that handler alone. It is logged (debug switch) and shown to the user, and it never
// unwinds into the toolkit's event loop, which cannot carry it and would end the edit before the
// program is written back. What the editor did before the error stays as it left it: its
// changes close their updates on every path.
#include <functional>

// Runs the handler; false when it failed (the error has been shown).
bool run_handler(const std::function<void()>& handler) noexcept;
