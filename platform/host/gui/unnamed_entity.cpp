/*
 * Builds a map from each linked entity's GUID to the first link that reaches it, then captions an
 * unnamed entity after that link's last dotted segment and the name of the entity holding the
 * link.
 */
#include "platform/host/gui/unnamed_entity.h"

namespace host {

std::map<GUID, LinkSource> links_into(const CProject& project) {
    std::map<GUID, LinkSource> links;
    project.walk([&](CEntity& e) {
        for (const auto& [key, target] : e.state().links) links.try_emplace(target, LinkSource{key, &e});
    });
    return links;
}

std::string unnamed_entity_caption(const CEntity& entity, const std::map<GUID, LinkSource>& links) {
    const auto found = links.find(entity.uid());
    if (found == links.end()) return "(no name)";
    const std::string& key = found->second.key;
    // For "CNC.linkToCncChild.works" this gives "works". A key without a dot makes find_last_of
    // return npos, and npos + 1 wraps to 0, so the whole key is kept. A key ending in a dot leaves
    // an empty string, and the whole key is used then too.
    std::string what = key.substr(key.find_last_of('.') + 1);
    if (what.empty()) what = key;
    return "(" + what + " of \"" + found->second.from->name() + "\")";
}

}  // namespace host
