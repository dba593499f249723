/*
 * Makes veneer records; the overload without an id takes a new one from new_guid and passes
 * everything on.
 */
#include "base/veneer_interfaces.h"

#include <utility>

TVeneer TVeneer::init(std::string name, double thickness, double surplus) {
    return init(new_guid(), std::move(name), thickness, surplus);
}

TVeneer TVeneer::init(const GUID& id, std::string name, double thickness, double surplus) {
    return TVeneer{id, std::move(name), thickness, surplus};
}
