#pragma once
// The values of the F4G tags: "[PointX]", "[TRVKPart.Name]" ... for a program, a work and the F4G
// scheme. They share some names with the bracket tags of file names and reports, not their
// values. A tag matches without regard to letter case, brackets included, no blanks trimmed.
// The tags are tried in blocks, each under its condition (a program given, the kind of work);
// a tag that matches no row whose condition holds gives its not-found text.
//
// Some tags give the deletion marker instead of an empty text or an undefined number, so that
// the brace group around them is dropped.
#include <string>
#include <string_view>

#include "cnc/formats/f4g_scheme.h"
#include "cnc/model/cnc_interfaces.h"

inline constexpr std::string_view f4g_deletion_marker = "_D_E_L_E_T_E_";

// The tag followed by " - NoFoundThisTAG_edit".
std::string f4g_not_found(std::string_view tag);

// program and work may be nil. Host failures raise.
std::string ResolveTagF4G(std::string_view tag, IProgramCNC* program, IEntityCNC* work, const TExportF4gScheme& scheme);
