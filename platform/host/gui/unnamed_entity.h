#pragma once
// What the window calls an entity without a name. Plug-ins draw unnamed blocks into the project
// and link them from the entity they belong to; such a block is named after that link:
// `(works of "Door")` for the block the part "Door" links as "CNC.linkToCncChild.works". Any
// other unnamed entity is "(no name)".
#include <map>
#include <string>

#include "platform/host/project.h"

namespace host {

struct LinkSource {
    std::string key;       // the link's name, "CNC.linkToCncChild.works"
    const CEntity* from;   // the entity that holds the link
};

// For every entity some entity links to, the first link (in walk order) that reaches it.
std::map<GUID, LinkSource> links_into(const CProject& project);

std::string unnamed_entity_caption(const CEntity& entity, const std::map<GUID, LinkSource>& links);

}  // namespace host
