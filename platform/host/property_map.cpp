/*
 * Interns property names and keeps one entity's properties sorted. Each PropertyKey points to a
 * name stored in a process-wide set under a mutex, so equal names share a pointer. PropertyMap
 * keeps (key, value) pairs in a vector sorted by key text; find, operator[] and erase all
 * binary-search it with key_before. Inserting or erasing shifts the later items.
 */
#include "platform/host/property_map.h"

#include <algorithm>
#include <mutex>
#include <unordered_set>

namespace host {

namespace {

// Orders by the key's text, not its pointer, so the vector's order is alphabetical.
bool key_before(const PropertyMap::value_type& item, const std::string& key) { return item.first.text() < key; }

}  // namespace

PropertyKey::PropertyKey(const std::string& text) {
    static std::mutex mutex;
    // Node-based: the stored texts never move. Never freed: entities outlive their plug-ins' calls.
    static auto* names = new std::unordered_set<std::string>;
    const std::lock_guard lock(mutex);
    // Inserting a name already present returns the stored one, so each name is stored once.
    _text = &*names->insert(text).first;
}

PropertyMap::PropertyMap(const std::map<std::string, std::string>& properties) {
    _items.reserve(properties.size());
    // A std::map is already in key order, so appending keeps the vector sorted.
    for (const auto& [key, value] : properties) _items.emplace_back(PropertyKey(key), value);
}

PropertyMap::const_iterator PropertyMap::find(const std::string& key) const {
    const auto it = std::lower_bound(_items.begin(), _items.end(), key, key_before);
    return it != _items.end() && it->first.text() == key ? it : _items.end();
}

const std::string& PropertyMap::value(const std::string& key) const {
    // A missing key returns a reference to this shared empty string.
    static const std::string none;
    const auto it = find(key);
    return it == end() ? none : it->second;
}

std::vector<PropertyMap::value_type>::iterator PropertyMap::lower_bound(const std::string& key) {
    return std::lower_bound(_items.begin(), _items.end(), key, key_before);
}

std::string& PropertyMap::operator[](const std::string& key) {
    // Works meshes get eight properties one by one: room for them at once.
    if (_items.empty()) _items.reserve(8);
    const auto it = lower_bound(key);
    if (it != _items.end() && it->first.text() == key) return it->second;
    // Inserting at the lower bound keeps the vector sorted.
    return _items.insert(it, value_type(PropertyKey(key), std::string()))->second;
}

void PropertyMap::erase(const std::string& key) {
    const auto it = lower_bound(key);
    if (it != _items.end() && it->first.text() == key) _items.erase(it);
}

}  // namespace host
