#pragma once
// A work whose tool is "Undefined" (none chosen: a drilling may be added so, and programs from
// files and templates may hold such works) is written as its format writes it, with an empty
// tool or none. The machine then finds no tool named for a work it must machine, so the export
// tells the user which works those are.
#include <string_view>
#include <vector>

#include "cnc/model/program_interfaces.h"

// The works that the format of the key machines with its tool named in the records and that have
// no tool: drillings for bpp, f4g, fmc, hop, mpr, pgmx and xcs (tcn and tlf drill by diameter),
// free paths and path groups for every machine format but dxf, which draws them. The members of
// a path group share its tool; those of an outline group without a tool are in error already.
std::vector<ComPtr<IEntityCNC>> works_without_tool(IProgramCNC& program, std::string_view key);
