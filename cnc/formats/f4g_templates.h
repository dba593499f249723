#pragma once
// Expansion of F4G templates. Each tag is replaced by its value; then every brace group that
// holds the deletion marker is dropped, so "{ F=[FeedSpeed]}" is written only for a work with a
// feed speed; then the remaining braces are removed, unless they are to stay (the label block).
// Groups do not nest: a group runs from a "{" to the next "}". Unclosed brackets and braces
// are plain text.
#include <string>
#include <string_view>
#include <vector>

#include "base/vector_types.h"
#include "cnc/formats/f4g_scheme.h"
#include "cnc/model/cnc_interfaces.h"

// The tags in order of appearance, repeats included.
std::vector<std::string> ExtractTagsF4G(std::string_view text);
std::string DropMarkedGroups(std::string_view text);
std::string StripBraces(std::string_view text);

// program and work may be nil.
std::string ExpandTemplateF4G(std::string_view text, IProgramCNC* program, IEntityCNC* work,
                              const TExportF4gScheme& scheme, bool strip);
// Without a program, braces removed.
std::string ExpandWorkTemplateF4G(std::string_view text, IEntityCNC& work, const TExportF4gScheme& scheme);

// A point of a flattened curve: "[FinalPointEndX]", "[FinalPointEndY]", "[DepthEnd]" and
// "[Count]", matched exactly; any other tag gives an empty text.
std::string ResolvePointTagF4G(std::string_view tag, const float3& point, int count, const TExportF4gScheme& scheme);
std::string ExpandPointTemplateF4G(std::string_view text, const float3& point, int count,
                                   const TExportF4gScheme& scheme);
