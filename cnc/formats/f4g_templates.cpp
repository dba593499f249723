/*
 * Expands F4G templates. Each tag that ExtractTagsF4G finds is replaced by its resolved value,
 * brace groups holding the deletion marker are dropped, and for work and point templates the
 * braces that remain are removed. The label block keeps its braces. Point templates answer only
 * four tags and give empty text for any other.
 */
#include "cnc/formats/f4g_templates.h"

#include "cnc/export/bracket_tags.h"
#include "cnc/export/line_text.h"
#include "cnc/formats/f4g_tag_values.h"
#include "cnc/model/export_numbers.h"

namespace {

template <class Resolve>
std::string expand(std::string_view text, bool strip, const Resolve& resolve) {
    std::string out(text);
    // A value that holds the text of a tag listed later is replaced at that tag's turn. Names and
    // the host's texts among the values stand inside the template's line.
    for (const std::string& tag : ExtractTagsF4G(text)) out = ReplaceTag(out, tag, line_text(resolve(tag)));
    // Groups are dropped only after every tag is replaced, so a marker from any tag in a group
    // removes the whole group.
    out = DropMarkedGroups(out);
    return strip ? StripBraces(out) : out;
}

}  // namespace

std::vector<std::string> ExtractTagsF4G(std::string_view text) { return ExtractTags(text); }

std::string DropMarkedGroups(std::string_view text) {
    std::string out;
    for (;;) {
        const std::size_t open = text.find('{');
        // A group runs from a '{' to the first '}' after it; when there is no such '}', the loop
        // ends and the rest is copied as it is.
        const std::size_t close = open == std::string_view::npos ? open : text.find('}', open);
        if (close == std::string_view::npos) break;
        const std::string_view inner = text.substr(open + 1, close - open - 1);
        // With the marker inside the second group, "a{x}b{y marker}c" becomes "a{x}bc".
        out += inner.find(f4g_deletion_marker) == std::string_view::npos ? text.substr(0, close + 1)
                                                                         : text.substr(0, open);
        text.remove_prefix(close + 1);
    }
    out += text;
    return out;
}

std::string StripBraces(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != '{' && c != '}') out += c;
    return out;
}

std::string ExpandTemplateF4G(std::string_view text, IProgramCNC* program, IEntityCNC* work,
                              const TExportF4gScheme& scheme, bool strip) {
    return expand(text, strip, [&](const std::string& tag) { return ResolveTagF4G(tag, program, work, scheme); });
}

std::string ExpandWorkTemplateF4G(std::string_view text, IEntityCNC& work, const TExportF4gScheme& scheme) {
    return ExpandTemplateF4G(text, nullptr, &work, scheme, true);
}

std::string ResolvePointTagF4G(std::string_view tag, const float3& point, int count, const TExportF4gScheme& scheme) {
    const auto number = [&](double value) { return format_export_number(value, scheme.esFormatFloat); };
    // Tags compare here with exact letter case, and "[Count]" is formatted with the scheme's
    // number pattern, like the coordinates.
    if (tag == "[FinalPointEndX]") return number(point.x);
    if (tag == "[FinalPointEndY]") return number(point.y);
    if (tag == "[DepthEnd]") return number(point.z);
    if (tag == "[Count]") return number(count);
    return {};
}

std::string ExpandPointTemplateF4G(std::string_view text, const float3& point, int count,
                                   const TExportF4gScheme& scheme) {
    return expand(text, true, [&](const std::string& tag) { return ResolvePointTagF4G(tag, point, count, scheme); });
}
