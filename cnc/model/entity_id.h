#pragma once
// An element's id. The ids this program makes are GUID texts of 38 characters, beyond the room a
// std::string has inside itself: kept inside the element instead, a program read makes its
// thousands of elements without an allocation for each id. A longer id is kept in a string.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class EntityId {
public:
    EntityId() = default;
    EntityId(std::string_view text) { assign(text); }
    EntityId(const std::string& text) : EntityId(std::string_view(text)) {}
    EntityId(const char* text) : EntityId(std::string_view(text)) {}

    std::string_view view() const {
        return _size == long_id ? std::string_view(_long) : std::string_view(_chars, _size);
    }
    std::string str() const { return std::string(view()); }
    bool empty() const { return _size == 0; }
    bool operator==(std::string_view text) const { return view() == text; }

    void assign(std::string_view text) {
        if (text.size() <= room) {
            if (!text.empty()) std::memcpy(_chars, text.data(), text.size());
            _size = static_cast<std::uint8_t>(text.size());
            _long.clear();
        } else {
            _long.assign(text);
            _size = long_id;
        }
    }
    void clear() { assign({}); }

private:
    static constexpr std::size_t room = 39;
    static constexpr std::uint8_t long_id = 255;

    char _chars[room];
    std::uint8_t _size = 0;
    std::string _long;
};
