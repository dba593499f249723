#pragma once
// A work that a format cannot hold where it stands (a path on an edge or the reverse face that
// the format only machines from the top, a reverse-face drilling kept in the main program) is
// not machined. The message list tells the user, so that it is neither cut on the wrong face
// nor lost without a word.
#include <string_view>

#include "cnc/model/entity_interfaces.h"
#include "cnc/model/work_interfaces.h"

// Adds an error line "<FORMAT> - <reason>" naming the work and its panel.
void warn_work_left_out(IEntityCNC& work, std::string_view format_key, std::string_view reason);
// The same with a text of the format's own. Every work a writer leaves out is told through one
// of the two, once for each reason.
void report_work_left_out(IEntityCNC& work, const std::string& text);

// Whether the work lies on the top face; a work on another face, where a format machines paths
// from the top only, is reported as left out.
bool on_top_face(ILeafCNC& work, std::string_view format_key);
