#include "cnc/storage/xml_text_writer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

// pugixml's escaping: "&", "<" and control characters everywhere, ">" in element text, the
// double quote in attributes. TAB and LF stay as they are in element text only. A CR there is
// written as a reference too (pugixml keeps it): a reader takes a raw CR for a line end and
// gives back an LF.
constexpr bool is_special(unsigned char c, bool in_attribute) {
    if (c < 32) return in_attribute || (c != '\t' && c != '\n');
    if (c == '&' || c == '<') return true;
    return in_attribute ? c == '"' : c == '>';
}

// The same as a table per place: one load per character instead of a chain of tests.
struct SpecialTable {
    bool special[2][256];
    constexpr SpecialTable() : special() {
        for (int c = 0; c < 256; ++c) {
            special[0][c] = is_special(static_cast<unsigned char>(c), false);
            special[1][c] = is_special(static_cast<unsigned char>(c), true);
        }
    }
};
constexpr SpecialTable special_table;

// The longest text one character becomes ("&quot;", "&#NN;").
constexpr std::size_t max_escape = 6;

}  // namespace

XmlTextWriter::XmlTextWriter() { put(declaration); }

// Names and most values are short: copying them in a loop saves calling memcpy. The loops
// write through a local pointer: a char store could alias _pos and would make the compiler
// store and reload it for every character.
char* XmlTextWriter::copy_short(char* p, std::string_view text) {
    if (text.size() <= 32) {
        for (char c : text) *p++ = c;
        return p;
    }
    std::memcpy(p, text.data(), text.size());
    return p + text.size();
}

void XmlTextWriter::put(std::string_view text) {
    room(text.size());
    _pos = copy_short(_pos, text);
}

void XmlTextWriter::new_piece(std::size_t size) {
    end_span();  // even empty: a mark made at the end of the piece lies in it
    const std::size_t capacity = std::max(size, piece_size);
    _pieces.emplace_back(new char[capacity]);  // not cleared: written before read
    _start = _pos = _pieces.back().get();
    _end = _pos + capacity;
}

void XmlTextWriter::put_escaped(std::string_view text, bool in_attribute) {
    room(text.size() * max_escape);
    const bool* special = special_table.special[in_attribute ? 1 : 0];
    char* p = _pos;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!special[c]) {
            *p++ = ch;
            continue;
        }
        if (c == 0) break;  // texts end at NUL, as the strings of a document do
        const char* entity = nullptr;
        switch (c) {
            case '&': entity = "&amp;"; break;
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '"': entity = "&quot;"; break;
            default:  // a control character, as two decimal digits
                *p++ = '&';
                *p++ = '#';
                *p++ = static_cast<char>('0' + c / 10);
                *p++ = static_cast<char>('0' + c % 10);
                *p++ = ';';
                continue;
        }
        while (*entity) *p++ = *entity++;
    }
    _pos = p;
}

void XmlTextWriter::enter(Content content) {
    if (_open.empty()) return;
    Element& element = _open.back();
    if (element.content == Content::none) put('>');
    element.content = content;
}

void XmlTextWriter::new_line() {
    // Most lines are indented less than 16 levels: one fixed-size copy writes them.
    static constexpr char indented[16] = {'\n', '\t', '\t', '\t', '\t', '\t', '\t', '\t',
                                          '\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t'};
    const std::size_t depth = _open.size();
    room(std::max<std::size_t>(1 + depth, sizeof indented));
    char* p = _pos;
    if (depth < sizeof indented) {
        std::memcpy(p, indented, sizeof indented);
        p += 1 + depth;
    } else {
        *p++ = '\n';
        for (std::size_t i = 0; i < depth; ++i) *p++ = '\t';
    }
    _pos = p;
}

void XmlTextWriter::open(std::string_view name) {
    enter(Content::elements);
    new_line();
    put('<');
    put(name);
    _open.push_back({name, Content::none});
}

void XmlTextWriter::put_attribute(std::string_view name, std::string_view value) {
    room(name.size() + 3);
    char* p = _pos;
    *p++ = ' ';
    p = copy_short(p, name);
    *p++ = '=';
    *p++ = '"';
    _pos = p;
    put_escaped(value, true);
    put('"');
}

void XmlTextWriter::put_end_tag(std::string_view name) {
    room(name.size() + 3);
    char* p = _pos;
    *p++ = '<';
    *p++ = '/';
    p = copy_short(p, name);
    *p++ = '>';
    _pos = p;
}

void XmlTextWriter::attribute(std::string_view name, std::string_view value) { put_attribute(name, value); }

void XmlTextWriter::text(std::string_view value) {
    enter(Content::text);
    put_escaped(value, false);
}

void XmlTextWriter::close() {
    const Element element = _open.back();
    _open.pop_back();
    if (element.content == Content::none) {
        put(" />");
        return;
    }
    if (element.content == Content::elements) new_line();
    put("</");
    put(element.name);
    put('>');
}

// Open, text and close in one: most elements are such, and they never reach the stack.
void XmlTextWriter::text_element(std::string_view name, std::string_view value) {
    enter(Content::elements);
    new_line();
    room(name.size() * 2 + 5);
    char* p = _pos;
    *p++ = '<';
    p = copy_short(p, name);
    if (value.empty()) {
        *p++ = ' ';
        *p++ = '/';
        *p++ = '>';
        _pos = p;
        return;
    }
    *p++ = '>';
    _pos = p;
    put_escaped(value, false);
    put_end_tag(name);
}

// Most values are formulas: one such element per value, which never reaches the stack either.
void XmlTextWriter::text_element(std::string_view name, std::string_view attribute, std::string_view attribute_value,
                                 std::string_view value) {
    enter(Content::elements);
    new_line();
    room(name.size() + 1);
    char* p = _pos;
    *p++ = '<';
    _pos = copy_short(p, name);
    put_attribute(attribute, attribute_value);
    if (value.empty()) return put(" />");
    put('>');
    put_escaped(value, false);
    put_end_tag(name);
}

XmlTextWriter::Mark XmlTextWriter::mark_element() {
    enter(Content::elements);
    return {_spans.size(), _pos};
}

// The mark lies in the span that was open when it was made.
std::string XmlTextWriter::text_since(const Mark& mark) const {
    std::string text;
    for (std::size_t i = mark.span; i < _spans.size(); ++i) {
        const std::string_view span = _spans[i];
        const char* from = i == mark.span ? mark.at : span.data();
        text.append(from, static_cast<std::size_t>(span.data() + span.size() - from));
    }
    const char* from = mark.span == _spans.size() ? mark.at : _start;
    text.append(from, static_cast<std::size_t>(_pos - from));
    return text;
}

void XmlTextWriter::open_copied(std::string_view name, std::string_view text) {
    enter(Content::elements);
    end_span();
    _spans.push_back(text);
    _open.push_back({name, Content::elements});
}

void XmlTextWriter::close_all() {
    while (!_open.empty()) close();
    put('\n');
    end_span();
}

std::string XmlTextWriter::finish() {
    std::string text;
    finish([&text](std::size_t size) { text.reserve(size); },
           [&text](const char* data, std::size_t size) { text.append(data, size); });
    return text;
}

void XmlTextWriter::clear() {
    _pieces.clear();
    _spans.clear();
    _start = _pos = _end = nullptr;
}
