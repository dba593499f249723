#pragma once
// tarvik veneer PROJECT BLOCK SIDE VENEER [--out PROJECT2] [--plugins DIR]
// Loads the plug-ins, puts the catalogue veneer VENEER (its id) on one edge of the block (a uid
// or a name) through the veneer service, prints the block's edges and saves the project (in
// place unless --out names another file). SIDE is left, right, top or bottom.
#include <ostream>
#include <string>
#include <vector>

namespace host {

// The process exit code: 0 success, 1 failure, 2 wrong usage.
int tarvik_veneer(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace host
