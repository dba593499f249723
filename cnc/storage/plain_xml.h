#pragma once
// The plain XML that the program writer produces, parsed without building a pugixml document:
// elements with attributes in double quotes, each holding either a text or child elements, the
// five named escapes and small decimal character references, after the writer's declaration.
// The nodes answer as pugixml's handles do for the few calls the program reader makes, and
// hold what pugixml would give for the same text under xml_parse_options. Anything else (a
// comment, CDATA, a CR, mixed text, an error) makes the parse give up, and the text goes to
// pugixml instead; nothing of the attempt survives it.
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace plain_xml_detail {

// A node or an attribute, in sixteen bytes. Both lie in one array, in the order of the text, an
// element's attributes right after it and its first child right after them. The text follows the
// array in the same block, so that a slot finds its name and value by their distance from it.
struct Slot {
    std::int32_t name;   // distance in bytes; the document's is an empty name
    std::int32_t value;  // an attribute's value, or an element's text (pugixml's embedded text)
    std::int32_t next_sibling;  // distance in slots; 0 for none
    std::uint16_t attributes;   // how many follow the node
    std::uint8_t type;          // a node's pugi::xml_node_type
    std::uint8_t flags;

    static constexpr std::uint8_t has_children = 1;
    static constexpr std::uint8_t last_attribute = 2;  // an attribute is its element's last

    const char* at(std::int32_t distance) const { return reinterpret_cast<const char*>(this) + distance; }
    const char* name_text() const { return at(name); }
    const char* value_text() const { return at(value); }
};

// Sixteen bytes may be read at once from any name of a plain parse: its copy of the text ends
// with that many spare bytes after the last NUL.
inline constexpr std::size_t read_ahead = 16;

inline std::uint64_t word_at(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

inline const Slot* at_distance(const Slot* slot, std::int32_t distance) {
    return distance ? slot + distance : nullptr;
}

}  // namespace plain_xml_detail

// A name that the names of a plain parse are compared with, kept as two words with zeros after
// its end: a name of up to 15 letters is compared in two reads of eight bytes, not letter by letter.
class PlainName {
public:
    constexpr PlainName() = default;
    constexpr PlainName(const char* text) : _text(text) {
        while (text[_length]) ++_length;
        char padded[16] = {};
        for (std::size_t i = 0; i < _length && i < 16; ++i) padded[i] = text[i];
        for (int i = 7; i >= 0; --i) {
            _words[0] = _words[0] << 8 | static_cast<unsigned char>(padded[i]);
            _words[1] = _words[1] << 8 | static_cast<unsigned char>(padded[8 + i]);
        }
        // The letters and the NUL after them count.
        const std::size_t counted = _length + 1;
        _masks[0] = counted >= 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * counted)) - 1;
        _masks[1] = counted <= 8 ? 0 : counted >= 16 ? ~std::uint64_t{0} : (std::uint64_t{1} << (8 * (counted - 8))) - 1;
    }

    const char* text() const { return _text; }

    // Whether `name`, a name of a plain parse, is this one.
    bool is(const char* name) const {
        static_assert(std::endian::native == std::endian::little);
        if (_length > 15) return std::strcmp(name, _text) == 0;
        using plain_xml_detail::word_at;
        return ((word_at(name) ^ _words[0]) & _masks[0]) == 0 && ((word_at(name + 8) ^ _words[1]) & _masks[1]) == 0;
    }

private:
    const char* _text = "";
    std::size_t _length = 0;
    std::uint64_t _words[2] = {};  // in memory order on a little-endian machine
    std::uint64_t _masks[2] = {};
};

class PlainXmlAttribute {
public:
    PlainXmlAttribute() = default;
    explicit PlainXmlAttribute(const plain_xml_detail::Slot* data) : _data(data) {}

    explicit operator bool() const { return _data != nullptr; }
    const char* name() const { return _data ? _data->name_text() : ""; }
    const char* value() const { return _data ? _data->value_text() : ""; }
    PlainXmlAttribute next_attribute() const {
        return PlainXmlAttribute(_data && !(_data->flags & plain_xml_detail::Slot::last_attribute) ? _data + 1 : nullptr);
    }

private:
    const plain_xml_detail::Slot* _data = nullptr;
};

class PlainXmlNode;

// pugixml's range of children, with or without a name to keep.
class PlainXmlChildren {
public:
    class iterator {
    public:
        iterator(const plain_xml_detail::Slot* node, const char* name) : _node(node), _name(name) { skip(); }
        PlainXmlNode operator*() const;
        iterator& operator++() {
            _node = plain_xml_detail::at_distance(_node, _node->next_sibling);
            skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return _node != other._node; }

    private:
        void skip() {
            if (_name)
                while (_node && std::strcmp(_node->name_text(), _name) != 0)
                    _node = plain_xml_detail::at_distance(_node, _node->next_sibling);
        }
        const plain_xml_detail::Slot* _node;
        const char* _name;
    };

    PlainXmlChildren(const plain_xml_detail::Slot* first, const char* name) : _first(first), _name(name) {}
    iterator begin() const { return {_first, _name}; }
    iterator end() const { return {nullptr, nullptr}; }

private:
    const plain_xml_detail::Slot* _first;
    const char* _name;
};

// One pointer, like pugixml's handle: a copy is as cheap, and an empty one refers to nothing.
class PlainXmlNode {
public:
    // The text of an element, as pugixml's xml_text.
    class Text {
    public:
        explicit Text(const char* text) : _text(text) {}
        const char* get() const { return _text; }

    private:
        const char* _text;
    };

    PlainXmlNode() = default;
    explicit PlainXmlNode(const plain_xml_detail::Slot* data) : _data(data) {}

    explicit operator bool() const { return _data != nullptr; }
    bool operator==(const PlainXmlNode& other) const = default;

    pugi::xml_node_type type() const {
        return _data ? static_cast<pugi::xml_node_type>(_data->type) : pugi::node_null;
    }
    const char* name() const { return _data ? _data->name_text() : ""; }
    const char* child_value() const { return _data ? _data->value_text() : ""; }
    Text text() const { return Text(child_value()); }

    PlainXmlNode first_child() const {
        return PlainXmlNode(_data && (_data->flags & Slot::has_children) ? _data + 1 + _data->attributes : nullptr);
    }
    PlainXmlNode next_sibling() const {
        return PlainXmlNode(_data ? plain_xml_detail::at_distance(_data, _data->next_sibling) : nullptr);
    }
    PlainXmlAttribute first_attribute() const { return PlainXmlAttribute(_data && _data->attributes ? _data + 1 : nullptr); }

    PlainXmlNode child(const char* name) const {
        for (PlainXmlNode node = first_child(); node; node = node.next_sibling())
            if (std::strcmp(node.name(), name) == 0) return node;
        return {};
    }
    PlainXmlAttribute attribute(const char* name) const {
        for (PlainXmlAttribute item = first_attribute(); item; item = item.next_attribute())
            if (std::strcmp(item.name(), name) == 0) return item;
        return {};
    }
    PlainXmlChildren children() const { return {first_child()._data, nullptr}; }
    PlainXmlChildren children(const char* name) const { return {first_child()._data, name}; }

    // The first element child, as pugixml's document_element of a document.
    PlainXmlNode document_element() const {
        for (PlainXmlNode node = first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_element) return node;
        return {};
    }

    const void* internal_object() const { return _data; }

protected:
    using Slot = plain_xml_detail::Slot;

private:
    const Slot* _data = nullptr;
};

inline PlainXmlNode PlainXmlChildren::iterator::operator*() const { return PlainXmlNode(_node); }

class PlainXmlDocument : public PlainXmlNode {
public:
    PlainXmlDocument();
    PlainXmlDocument(const PlainXmlDocument&) = delete;
    PlainXmlDocument& operator=(const PlainXmlDocument&) = delete;

    // False when the text is not of the plain kind (or not well-formed): the document is empty
    // then and the text is for pugixml.
    bool parse(std::string_view text);

private:
    // Lets go of a block of that many slots: a large one is kept for the next parse on the thread.
    struct GiveBack {
        std::size_t slots;
        void operator()(Slot* block) const noexcept;
    };
    using Block = std::unique_ptr<Slot[], GiveBack>;

    static Block new_block(std::size_t slots, std::size_t text);
    void clear();

    // The slots, the document first, then the text.
    Block _block;
};
