#pragma once
// The layer names of the DXF drawing: templates of the DXF scheme whose tags ("[Side]",
// "[Diameter]", "[ToolName]" ...) are filled from the work, the panel and the scheme's value
// texts. Tags match without regard to case; a tag the builder does not know stays as written.
// Tags are filled one after the other, so a value holding a later tag is filled too.
//
// The builders read dxf_scheme_record. A slanted saw cut, when the scheme asks for cut types,
// adds an error line to the message list naming the program's panel.
#include <string>
#include <string_view>

#include "cnc/model/cnc_interfaces.h"

std::string replace_layer_tag(std::string_view text, std::string_view tag, std::string_view value);

// The scheme's number pattern with the first character of its decimal separator ("," when the
// scheme leaves it empty); not rounded beforehand; "NAN" for a value that is not a number.
std::string layer_number(double value);

// Filled with the panel's size as the machine sees it.
std::string face_layer_name(TSide side);
// A drilling, or a segment outside outline groups; empty for other elements and for segments
// whose tool is neither a saw nor a mill.
std::string work_layer_name(IEntityCNC& entity, IProgramCNC& program);
// A segment of an outline group that is not one outline.
std::string shape_layer_name(IProgramCNC& program, IEntityCNC& segment);
// A one-outline group, from the group's own values.
std::string outline_layer_name(IEntityCNC& outline_group);
