/*
 * Keeps two shared default materials, each built once on first use and kept for the process's
 * life, and a library that appends materials and finds them by linear search on name, so a
 * duplicate name yields the earliest one added.
 */
#include "platform/scene/material.h"

namespace scene {

const MaterialRef& default_material() {
    static const MaterialRef material = std::make_shared<const Material>();
    return material;
}

const MaterialRef& default_points_material() {
    static const MaterialRef material = [] {
        Material m;
        m.polygon_mode = PolygonMode::points;
        return std::make_shared<const Material>(m);
    }();
    return material;
}

MaterialRef MaterialLibrary::add(Material material) {
    _items.push_back(std::make_shared<const Material>(std::move(material)));
    return _items.back();
}

MaterialRef MaterialLibrary::find(const std::string& name) const {
    for (const MaterialRef& m : _items)
        if (m->name == name) return m;
    return nullptr;
}

}  // namespace scene
