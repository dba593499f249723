#include "cnc/storage/plain_xml.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

using plain_xml_detail::Slot;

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

// The copy of the text ends with a NUL and `word_room` more bytes, so that sixteen bytes may be
// read at once anywhere before that NUL.
constexpr std::size_t word_room = plain_xml_detail::read_ahead;
using plain_xml_detail::word_at;

// The index of the lowest byte that is not zero, in memory order.
int first_nonzero_byte(std::uint64_t word) {
    static_assert(std::endian::native == std::endian::little);
    return std::countr_zero(word) / 8;
}

// Whitespace between elements: mostly a line end and a tab per level.
char* skip_space(char* p) {
    if (*p == '\n') {
        ++p;
        constexpr std::uint64_t eight_tabs = 0x0909090909090909u;
        std::uint64_t other;
        while ((other = word_at(p) ^ eight_tabs) == 0) p += 8;
        p += first_nonzero_byte(other);
        // Most often the next tag: no class to look up.
        if (*p == '<') return p;
    }
    while (is(*p, space)) ++p;
    return p;
}

// The bytes of text as a little-endian word, as word_at would read them.
constexpr std::uint64_t word_of(std::string_view text) {
    std::uint64_t word = 0;
    for (std::size_t i = text.size(); i-- > 0;) word = word << 8 | static_cast<unsigned char>(text[i]);
    return word;
}

// Most attributes are the formulas' "expression": its name and the '="' after it are told from
// two words instead of letter by letter.
bool expression_attribute_at(const char* p) {
    static constexpr std::uint64_t head = word_of("expressi");
    static constexpr std::uint64_t tail = word_of("on=\"");
    return word_at(p) == head && (word_at(p + 8) & 0xFFFFFFFFu) == tail;
}
constexpr std::size_t expression_name_length = 10;

// Whether the n bytes at a and b are the same: names are short, compared eight bytes at once.
bool same_bytes(const char* a, const char* b, std::size_t n) {
    for (; n >= 8; n -= 8, a += 8, b += 8)
        if (word_at(a) != word_at(b)) return false;
    const std::uint64_t mask = (std::uint64_t{1} << (8 * n)) - 1;
    return n == 0 || ((word_at(a) ^ word_at(b)) & mask) == 0;
}

// Where a text at p that needs no decoding ends, when it is not blank and the end tag of the
// element named `name` (of `length` letters) follows it; otherwise null.
char* plain_text_before_end_tag(char* p, const char* name, std::size_t length) {
    if (is(*p, space) || is(*p, text_stop)) return nullptr;
    char* end = p;
    while (!is(*end, text_stop)) ++end;
    if (end[0] != '<' || end[1] != '/' || !same_bytes(end + 2, name, length) || end[2 + length] != '>') return nullptr;
    return end;
}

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

PlainXmlDocument::PlainXmlDocument() { clear(); }

namespace {

// A kept block is out of bounds for a sanitized build while no document has it, so that a node
// used after its document is gone is still told.
void mark_kept(Slot* block, std::size_t slots, bool kept) {
#if defined(__SANITIZE_ADDRESS__)
    if (kept)
        ASAN_POISON_MEMORY_REGION(block, slots * sizeof(Slot));
    else
        ASAN_UNPOISON_MEMORY_REGION(block, slots * sizeof(Slot));
#else
    (void)block, (void)slots, (void)kept;
#endif
}

// The largest block a document of the thread let go of, kept for the next parse: programs are
// parsed one after the other, and a block of megabytes taken from the allocator each time makes
// it sort all its small free chunks, which the small allocations after it then pay for.
struct KeptBlock {
    Slot* block = nullptr;
    std::size_t slots = 0;
    KeptBlock() = default;
    KeptBlock(const KeptBlock&) = delete;
    KeptBlock& operator=(const KeptBlock&) = delete;
    ~KeptBlock() {
        if (block) mark_kept(block, slots, false);
        delete[] block;
    }
};
thread_local KeptBlock kept_block;

// Blocks of small documents are not worth keeping.
constexpr std::size_t smallest_kept = 4096;

}  // namespace

void PlainXmlDocument::GiveBack::operator()(Slot* block) const noexcept {
    if (slots >= smallest_kept && slots > kept_block.slots) {
        if (kept_block.block) mark_kept(kept_block.block, kept_block.slots, false);
        delete[] kept_block.block;
        mark_kept(block, slots, true);
        kept_block.block = block;
        kept_block.slots = slots;
        return;
    }
    delete[] block;
}

// Room for the slots and the text after them, with a NUL and `word_room` spare bytes.
PlainXmlDocument::Block PlainXmlDocument::new_block(std::size_t slots, std::size_t text) {
    static_assert(sizeof(Slot) == 16);
    const std::size_t text_slots = (text + 1 + word_room + sizeof(Slot) - 1) / sizeof(Slot);
    const std::size_t all = slots + text_slots;
    if (all >= smallest_kept && kept_block.slots >= all) {
        const std::size_t kept = std::exchange(kept_block.slots, 0);
        Slot* const block = std::exchange(kept_block.block, nullptr);
        mark_kept(block, kept, false);
        return Block(block, GiveBack{kept});
    }
    return Block(new Slot[all], GiveBack{all});
}

void PlainXmlDocument::clear() {
    _block = new_block(1, 0);
    Slot& document = _block[0];
    char* const text = reinterpret_cast<char*>(&document + 1);
    std::memset(text, 0, 1 + word_room);
    document = Slot{};
    document.type = pugi::node_document;
    document.name = document.value = static_cast<std::int32_t>(text - reinterpret_cast<char*>(&document));
    static_cast<PlainXmlNode&>(*this) = PlainXmlNode(&document);
}

bool PlainXmlDocument::parse(std::string_view source) {
    clear();
    // Slots find their texts by distances of 32 bits.
    constexpr std::size_t largest = std::size_t{1} << 28;
    if (!source.starts_with(writer_declaration) || source.size() > largest) return false;
    // The writer spends some twenty characters on an element, with its line end and indentation,
    // and more on an attribute: a text that needs more slots than this is left to pugixml.
    // Slots not used are never touched.
    const std::size_t room = source.size() / 8 + 64;
    _block = new_block(room, source.size());
    Slot* const root = _block.get();
    // Parsed in place in a copy, as pugixml does: names and texts end with a NUL where they stand.
    char* const text = reinterpret_cast<char*>(root + room);
    std::memcpy(text, source.data(), source.size());
    char* const end = text + source.size();
    std::memset(end, 0, 1 + word_room);
    *root = Slot{};
    root->type = pugi::node_document;
    static_cast<PlainXmlNode&>(*this) = PlainXmlNode(root);
    const auto text_distance = [](const Slot* slot, const char* at) {
        return static_cast<std::int32_t>(at - reinterpret_cast<const char*>(slot));
    };
    // The document's name and an empty value are the NUL after the text.
    root->name = root->value = text_distance(root, end);
    Slot* next = root + 1;
    Slot* const slots_end = root + room;
    // A new slot with that name and an empty value, or null when there is no room left.
    const auto new_slot = [&](const char* name, std::uint8_t type) -> Slot* {
        if (next == slots_end) return nullptr;
        Slot* slot = next++;
        *slot = Slot{text_distance(slot, name), text_distance(slot, end), 0, 0, type, 0};
        return slot;
    };
    const auto set_value = [&](Slot& slot, const char* value) { slot.value = text_distance(&slot, value); };
    // The open elements, innermost last, with what appending to each needs.
    // The end tag is checked against the name where it stands in the text, without a look at
    // the slot.
    struct Open {
        Slot* node;
        Slot* last_child;  // null while it has none
        const char* name;
        std::size_t name_length;
    };
    std::vector<Open> open;
    open.reserve(32);
    open.push_back({root, nullptr, nullptr, 0});
    // A node's first child is the slot right after its attributes: only later ones are linked.
    const auto append = [&](Slot* node) {
        Open& parent = open.back();
        if (parent.last_child)
            parent.last_child->next_sibling = static_cast<std::int32_t>(node - parent.last_child);
        else
            parent.node->flags |= Slot::has_children;
        parent.last_child = node;
    };
    const auto add_attribute = [](Slot& node, Slot* attribute) {
        if (node.attributes == UINT16_MAX) return false;
        if (node.attributes++) attribute[-1].flags &= static_cast<std::uint8_t>(~Slot::last_attribute);
        attribute->flags |= Slot::last_attribute;
        return true;
    };

    // The declaration as pugixml keeps it: a node "xml" with its two attributes.
    char* p = text;
    {
        Slot* declaration = new_slot(p + 2, pugi::node_declaration);
        Slot* version = new_slot(p + 6, 0);
        set_value(*version, p + 15);
        Slot* encoding = new_slot(p + 20, 0);
        set_value(*encoding, p + 30);
        add_attribute(*declaration, version);
        add_attribute(*declaration, encoding);
        for (const std::size_t at : {5, 13, 18, 28, 35}) p[at] = 0;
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
        p = skip_space(p);
        Open& inner = open.back();
        Slot& cursor = *inner.node;
        const bool at_top = open.size() == 1;
        const bool childless = !inner.last_child;
        bool has_text = false;
        if (*p != '<') {
            if (p == end) break;
            // A text: only an element without children holds one. Blanks before it are part of
            // it, and a CR among them would need converting, as one in the text does.
            if (at_top || !childless || std::find(start, p, '\r') != p) return fail();
            p = decode(p, text_stop);
            if (!p || *p != '<') return fail();  // a CR, a NUL, or the end inside an element
            has_text = true;
        } else if (p[1] == '/' && p != start && !at_top && childless) {
            // Whitespace alone is kept only as the whole text of an element, as
            // parse_ws_pcdata_single keeps it (a CR in it would need converting).
            if (std::find(start, p, '\r') != p) return fail();
            has_text = true;
        }
        if (has_text) {
            set_value(cursor, start);
            *p = 0;
        }
        ++p;
        // p stands just after a '<' (which a NUL may have replaced).
        if (*p == '/') {
            // An end tag with the name of the element it closes.
            if (at_top) return fail();
            ++p;
            const std::size_t length = inner.name_length;
            if (!same_bytes(p, inner.name, length) || p[length] != '>') return fail();
            p += length + 1;
            open.pop_back();
            continue;
        }
        if (!is(*p, name_start)) return fail();  // a comment, CDATA, a declaration or a PI
        Slot* element = new_slot(p, pugi::node_element);
        if (!element) return fail();
        const char* const name = p;
        while (is(*p, name_part)) ++p;
        const std::size_t name_length = static_cast<std::size_t>(p - name);
        append(element);
        element_seen = true;
        // After the name and after each attribute: a blank and an attribute, ">" or "/>".
        for (;;) {
            char c = *p;
            *p = 0;  // ends the name or the value before it
            if (c == '>') {
                ++p;
                // Most elements hold a plain text and end right after it: read as the loop
                // below would, without opening the element. Anything else goes the long way.
                if (char* text_end = plain_text_before_end_tag(p, name, name_length)) {
                    set_value(*element, p);
                    *text_end = 0;
                    p = text_end + 3 + name_length;
                    break;
                }
                open.push_back({element, nullptr, name, name_length});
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
            Slot* attribute = new_slot(p, 0);
            if (!attribute || !add_attribute(*element, attribute)) return fail();
            if (expression_attribute_at(p))
                p += expression_name_length;
            else
                while (is(*p, name_part)) ++p;
            if (p[0] != '=' || p[1] != '"') return fail();
            *p = 0;
            p += 2;
            set_value(*attribute, p);
            p = decode(p, value_stop);
            if (!p || *p != '"') return fail();
            *p++ = 0;
            // pugixml wants a blank, '/' or '>' after a value: checked on the next round.
        }
    }
    if (open.size() != 1 || !element_seen) return fail();
    return true;
}
