#include "cnc/storage/plain_xml.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <type_traits>

using plain_xml_detail::AttributeData;
using plain_xml_detail::NodeData;

namespace {

// The only declaration the plain parse knows: the one the writer puts first. Any other says
// something about the encoding that pugixml reads.
constexpr std::string_view writer_declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

enum CharClass : std::uint8_t {
    name_start = 1,   // a name's first letter (ASCII: others go to pugixml)
    name_part = 2,    // a letter after it
    space = 4,        // pugixml's whitespace
    text_stop = 8,    // ends the plain run of an element's text
    value_stop = 16,  // ends the plain run of an attribute's value
};

constexpr std::array<std::uint8_t, 256> char_classes = [] {
    std::array<std::uint8_t, 256> classes{};
    for (int c = 0; c < 256; ++c) {
        std::uint8_t k = 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
        if (letter) k |= name_start | name_part;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') k |= name_part;
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') k |= space;
        if (c == 0 || c == '<' || c == '&' || c == '\r') k |= text_stop;
        if (c == 0 || c == '"' || c == '&' || c == '<' || c == '\t' || c == '\r' || c == '\n') k |= value_stop;
        classes[static_cast<std::size_t>(c)] = k;
    }
    return classes;
}();

bool is(char c, CharClass k) { return (char_classes[static_cast<unsigned char>(c)] & k) != 0; }

// Decodes the escape at p ("&...;") to out; the position after it, or null for one that the
// plain parse leaves to pugixml. Character references give one byte below 128.
char* decode_escape(char* p, char*& out) {
    struct Named {
        std::string_view text;
        char c;
    };
    static constexpr Named named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    if (p[1] == '#') {
        int code = 0;
        char* q = p + 2;
        for (int digits = 0; *q >= '0' && *q <= '9'; ++q, ++digits) {
            if (digits == 3) return nullptr;
            code = code * 10 + (*q - '0');
        }
        if (*q != ';' || q == p + 2 || code == 0 || code >= 128) return nullptr;
        *out++ = static_cast<char>(code);
        return q + 1;
    }
    for (const Named& entity : named) {
        // The text ends with a NUL: a comparison stops there at the latest.
        if (std::strncmp(p, entity.text.data(), entity.text.size()) == 0) {
            *out++ = entity.c;
            return p + entity.text.size();
        }
    }
    return nullptr;
}

}  // namespace

template <class T>
T* PlainXmlDocument::make() {
    static_assert(alignof(T) <= 8 && sizeof(T) % 8 == 0 && std::is_trivially_destructible_v<T>);
    if (static_cast<std::size_t>(_end - _free) < sizeof(T)) new_block();
    T* item = new (_free) T{};
    _free += sizeof(T);
    return item;
}

void PlainXmlDocument::new_block() {
    constexpr std::size_t block_size = 64 * 1024;
    _blocks.emplace_back(new std::byte[block_size]);
    _free = _blocks.back().get();
    _end = _free + block_size;
}

PlainXmlDocument::PlainXmlDocument() : _root(std::make_unique<NodeData>()) {
    _root->type = pugi::node_document;
    static_cast<PlainXmlNode&>(*this) = PlainXmlNode(_root.get());
}

void PlainXmlDocument::clear() {
    *_root = NodeData{};
    _root->type = pugi::node_document;
    _blocks.clear();
    _free = _end = nullptr;
    _text.reset();
}

bool PlainXmlDocument::parse(std::string_view source) {
    clear();
    if (!source.starts_with(writer_declaration)) return false;
    // Parsed in place in a copy, as pugixml does: names and texts end with a NUL where they stand.
    _text.reset(new char[source.size() + 1]);
    std::memcpy(_text.get(), source.data(), source.size());
    _text[source.size()] = 0;
    char* const end = _text.get() + source.size();

    // The open elements, innermost last, with what appending to each needs.
    struct Open {
        NodeData* node;
        NodeData* last_child;
        std::size_t name_length;
    };
    std::vector<Open> open;
    open.reserve(32);
    open.push_back({_root.get(), nullptr, 0});
    const auto append = [&open](NodeData* node) {
        Open& parent = open.back();
        node->parent = parent.node;
        if (parent.last_child)
            parent.last_child->next_sibling = node;
        else
            parent.node->first_child = node;
        parent.last_child = node;
    };

    // The declaration as pugixml keeps it: a node "xml" with its two attributes.
    char* p = _text.get();
    {
        NodeData* declaration = make<NodeData>();
        declaration->type = pugi::node_declaration;
        declaration->name = p + 2;
        p[5] = 0;
        AttributeData* version = make<AttributeData>();
        version->name = p + 6;
        p[13] = 0;
        version->value = p + 15;
        p[18] = 0;
        AttributeData* encoding = make<AttributeData>();
        encoding->name = p + 20;
        p[28] = 0;
        encoding->value = p + 30;
        p[35] = 0;
        version->next = encoding;
        declaration->first_attribute = version;
        append(declaration);
        p += writer_declaration.size();
    }

    bool element_seen = false;
    const auto fail = [this] {
        clear();
        return false;
    };
    // Decodes the text or value from p on until a character of the class `stop` other than
    // '&'; where it ends, or null for an escape the plain parse does not know.
    const auto decode = [](char* p, CharClass stop) -> char* {
        while (!is(*p, stop)) ++p;
        if (*p != '&') return p;
        char* out = p;
        for (;;) {
            p = decode_escape(p, out);
            if (!p) return nullptr;
            while (!is(*p, stop)) *out++ = *p++;
            if (*p != '&') break;
        }
        // What the decoded text left behind is not read: the text ends before it.
        *out = 0;
        return p;
    };
    for (;;) {
        // Text up to the next '<': whitespace between elements, or an element's text.
        char* const start = p;
        while (is(*p, space)) ++p;
        NodeData* const cursor = open.back().node;
        if (*p != '<') {
            if (p == end) break;
            // A text: only an element without children holds one.
            if (open.size() == 1 || cursor->first_child) return fail();
            p = decode(p, text_stop);
            if (!p || *p != '<') return fail();  // a CR, a NUL, or the end inside an element
            cursor->value = start;
        } else if (p[1] == '/' && p != start && open.size() > 1 && !cursor->first_child) {
            // Whitespace alone is kept only as the whole text of an element, as
            // parse_ws_pcdata_single keeps it (a CR in it would need converting).
            if (std::find(start, p, '\r') != p) return fail();
            cursor->value = start;
        }
        if (cursor->value == start) *p = 0;
        ++p;
        // p stands just after a '<' (which a NUL may have replaced).
        if (*p == '/') {
            // An end tag with the name of the element it closes.
            if (open.size() == 1) return fail();
            ++p;
            const std::size_t length = open.back().name_length;
            // Names are short: compared in place rather than through a call.
            for (std::size_t i = 0; i < length; ++i)
                if (p[i] != cursor->name[i]) return fail();
            if (p[length] != '>') return fail();
            p += length + 1;
            open.pop_back();
            continue;
        }
        if (!is(*p, name_start)) return fail();  // a comment, CDATA, a declaration or a PI
        NodeData* element = make<NodeData>();
        element->type = pugi::node_element;
        element->name = p;
        while (is(*p, name_part)) ++p;
        const std::size_t name_length = static_cast<std::size_t>(p - element->name);
        append(element);
        element_seen = true;
        AttributeData* last_attribute = nullptr;
        // After the name and after each attribute: a blank and an attribute, ">" or "/>".
        for (;;) {
            char c = *p;
            *p = 0;  // ends the name or the value before it
            if (c == '>') {
                ++p;
                open.push_back({element, nullptr, name_length});
                break;
            }
            if (c == '/') {
                if (p[1] != '>') return fail();
                p += 2;
                break;
            }
            if (c != ' ') return fail();
            ++p;
            if (*p == '/' || *p == '>') continue;  // "<a />"
            if (!is(*p, name_start)) return fail();
            AttributeData* attribute = make<AttributeData>();
            attribute->name = p;
            while (is(*p, name_part)) ++p;
            if (p[0] != '=' || p[1] != '"') return fail();
            *p = 0;
            p += 2;
            attribute->value = p;
            p = decode(p, value_stop);
            if (!p || *p != '"') return fail();
            *p++ = 0;
            if (last_attribute)
                last_attribute->next = attribute;
            else
                element->first_attribute = attribute;
            last_attribute = attribute;
            // pugixml wants a blank, '/' or '>' after a value: checked on the next round.
        }
    }
    if (open.size() != 1 || !element_seen) return fail();
    return true;
}
