#pragma once
// Writes an XML document straight into text, element by element, exactly as pugixml prints a
// document with automatic indentation, one TAB per level and UTF-8 (the program XML format):
// the declaration on the first line, every element on a line of its own, an element without
// content as "<name />", text escaped as pugixml escapes it but for a CR in an element's text,
// written "&#13;" so that it reads back as a CR, not as a line end. Writing a program this way saves
// building the document first, which costs several times the printing.
//
// Names are written as given and must outlive the element they name (they are literals).
// A text or an attribute value ends at a NUL character, as in a document.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlTextWriter {
public:
    // Starts the text with the declaration (version "1.0", encoding "UTF-8").
    XmlTextWriter();

    // An element inside the innermost open one (at the top when none is open).
    void open(std::string_view name);
    // An attribute of the element just opened, before its text or elements.
    void attribute(std::string_view name, std::string_view value);
    // The text of the element just opened; it holds nothing else then.
    void text(std::string_view value);
    // Ends the innermost open element.
    void close();
    // An element holding only `value`; an empty value gives an empty element.
    void text_element(std::string_view name, std::string_view value);
    // An element with one attribute and a text (none when empty): open, attribute, text and
    // close in one.
    void text_element(std::string_view name, std::string_view attribute, std::string_view attribute_value,
                      std::string_view value);

    // Copying an element's start as written: mark_element ends the start tag of the innermost
    // open element and marks where the next element begins; text_since is what was written
    // since; open_copied writes such a text again as an element whose values stand in it. The
    // text is taken by reference, not copied: it must stay as it is until the writer finishes.
    struct Mark {
        std::size_t span;
        const char* at;
    };
    Mark mark_element();
    std::string text_since(const Mark& mark) const;
    void open_copied(std::string_view name, std::string_view text);
    // The innermost open element holds elements (its start tag is ended).
    bool open_holds_elements() const { return !_open.empty() && _open.back().content == Content::elements; }

    // The document, with every element still open closed.
    std::string finish();
    // The same handed to write(const char*, size_t) piece by piece, which saves joining them;
    // expect(size) hears the whole size first.
    template <class Write>
    void finish(Write&& write) {
        finish([](std::size_t) {}, write);
    }
    template <class Expect, class Write>
    void finish(Expect&& expect, Write&& write) {
        close_all();
        std::size_t size = 0;
        for (std::string_view span : _spans) size += span.size();
        expect(size);
        for (std::string_view span : _spans)
            if (!span.empty()) write(span.data(), span.size());
        clear();
    }

private:
    enum class Content { none, text, elements };
    struct Element {
        std::string_view name;
        Content content;
    };
    // Ends the start tag of the innermost open element, which gets content.
    void enter(Content content);
    // A line break and the indentation of the innermost open element's content.
    void new_line();
    // Closes what is open and ends the text with its last line break.
    void close_all();
    void clear();
    void put(char c) {
        room(1);
        *_pos++ = c;
    }
    void put(std::string_view text);
    // Copies a short text (a name, a value) to p; the end of the copy.
    static char* copy_short(char* p, std::string_view text);
    void put_escaped(std::string_view text, bool in_attribute);
    // ` name="value"`.
    void put_attribute(std::string_view name, std::string_view value);
    // `</name>`.
    void put_end_tag(std::string_view name);
    // Ends the open span where the text has got to.
    void end_span() {
        _spans.emplace_back(_start, static_cast<std::size_t>(_pos - _start));
        _start = _pos;
    }
    // Makes room for `size` more characters.
    void room(std::size_t size) {
        if (static_cast<std::size_t>(_end - _pos) < size) new_piece(size);
    }
    void new_piece(std::size_t size);

    // The text in pieces, joined once at the end: growing one large text step by step would
    // copy it again and again and touch fresh memory each time. The text is the spans in
    // order, then the open span from _start to _pos; spans lie in the pieces or in copied texts.
    static constexpr std::size_t piece_size = 64 * 1024;
    std::vector<std::unique_ptr<char[]>> _pieces;
    std::vector<std::string_view> _spans;
    char* _start = nullptr;
    char* _pos = nullptr;  // where the current piece goes on
    char* _end = nullptr;
    std::vector<Element> _open;
};
