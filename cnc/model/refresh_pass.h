#pragma once
// Derived elements of a program (series copies and everything below an element marked
// resultant) are never edited: this pass throws them away and makes them again from their
// sources after a program has been read or changed. Each operation runs inside one update of the
// program, so its listeners hear one program_changed at the end.
#include "cnc/model/program_interfaces.h"

// Removes every generated element below the top-level elements (these themselves stay).
void remove_generated_entities(const ComPtr<IProgramCNC>& program);
// Makes the series copies of every element again; a child's copies exist before its parent is
// copied. A series of more than max_serie_copies copies makes none and flags its element.
void regenerate_series(const ComPtr<IProgramCNC>& program);
// Both, then the generated elements are renumbered and the dimensions bound again.
void refresh_programs(const ComPtr<IProgramCNC>& program);
// Removes the last top-level element that is inherited, and only that one.
void remove_inherited_last(const ComPtr<IProgramCNC>& program);
