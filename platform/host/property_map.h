#pragma once
// The string properties of one entity, in key order like a map, held in one array whose keys
// are shared by every entity of the process. A click gives thousands of works meshes the same
// eight long keys: a map made a node and a copy of the key for each of them.
#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace host {

// A property name, stored once for the whole process and never freed (there are few).
class PropertyKey {
public:
    explicit PropertyKey(const std::string& text);
    const std::string& text() const { return *_text; }
    operator const std::string&() const { return *_text; }
    // One stored text per name, so the same name is the same pointer.
    bool operator==(const PropertyKey& other) const { return _text == other._text; }

private:
    const std::string* _text;
};

class PropertyMap {
public:
    using value_type = std::pair<PropertyKey, std::string>;
    using const_iterator = std::vector<value_type>::const_iterator;

    PropertyMap() = default;
    PropertyMap(const std::map<std::string, std::string>& properties);

    const_iterator begin() const { return _items.begin(); }
    const_iterator end() const { return _items.end(); }
    bool empty() const { return _items.empty(); }
    std::size_t size() const { return _items.size(); }

    const_iterator find(const std::string& key) const;
    // The value, an empty text when there is none.
    const std::string& value(const std::string& key) const;
    // The value of the key, added empty when missing.
    std::string& operator[](const std::string& key);
    void erase(const std::string& key);

    bool operator==(const PropertyMap&) const = default;

private:
    std::vector<value_type>::iterator lower_bound(const std::string& key);

    std::vector<value_type> _items;
};

}  // namespace host
