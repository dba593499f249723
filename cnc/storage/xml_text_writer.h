#pragma once
// Writes an XML document straight into text, element by element, exactly as pugixml prints a
// document with automatic indentation, one TAB per level and UTF-8 (the program XML format):
// the declaration on the first line, every element on a line of its own, an element without
// content as "<name />", text escaped as pugixml escapes it. Writing a program this way saves
// building the document first, which costs several times the printing.
//
// Names are written as given and must outlive the element they name (they are literals).
// A text or an attribute value ends at a NUL character, as in a document.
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

    // The document, with every element still open closed.
    std::string finish();

private:
    enum class Content { none, text, elements };
    struct Element {
        std::string_view name;
        Content content;
    };
    // Ends the start tag of the innermost open element, which gets content.
    void enter(Content content);

    // The text in pieces, joined once at the end: a piece is put by before an element starts
    // once it holds piece_size characters. Growing one large text step by step would copy it
    // again and again and touch fresh memory each time.
    static constexpr std::size_t piece_size = 64 * 1024;
    std::string _out;  // the current piece
    std::vector<std::string> _pieces;
    std::size_t _size = 0;  // characters in _pieces
    std::vector<Element> _open;
};
