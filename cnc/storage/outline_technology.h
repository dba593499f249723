#pragma once
// The plate outline's technology (tool, depth, cut values, names, ids of the group and its
// segments) kept in the host part beside the program. Its geometry is never stored: it comes
// from the part's contour on every read.
#include <string>

#include "cnc/model/cnc_interfaces.h"

inline constexpr const char* outline_version_message = "f_ver is unknow for this version CNC plugin. Read Outline!!!";

// Root "only_outline": "fileVersion" 6, then the group's element with one element per segment.
std::string outline_to_xml_text(const ComPtr<IOutlineGroupCNC>& group);

// Applies an outline XML to the group and, matched by order, to its segments. An empty text
// does nothing; a version other than 6 is told in a message box and nothing is applied.
void read_outline_xml(const ComPtr<IOutlineGroupCNC>& group, const std::string& text);

// Applies the older text: records separated by "|" for the group and then its segments, fields
// separated by ";". Missing fields take their defaults.
void read_outline_text(const ComPtr<IOutlineGroupCNC>& group, const std::string& text);

// Detaches every top-level outline group, with its segments, from the tree below entity.
void remove_outline_segments(const ComPtr<IEntityCNC>& entity);
