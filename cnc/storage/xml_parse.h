#pragma once
// Parsing XML text into a document, with the failure raised as an exception.
#include <string_view>

#include <pugixml.hpp>

#include "platform/runtime/exception.h"

// A text that is not well-formed XML; the message tells what is wrong and where.
class EXmlError : public Exception {
public:
    using Exception::Exception;
};

// Whitespace-only texts of elements are kept, so a comment of blanks reads back as written; the
// declaration is kept as the document's first child. An element's text before any child is kept
// in the element itself instead of a node of its own (text() finds it there): almost every
// element of a program is a value with only a text, and a node less each leaves the reader less
// memory to walk.
inline constexpr unsigned xml_parse_options =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single | pugi::parse_embed_pcdata;

// Parses bytes in the given encoding; encoding_auto lets the data tell (a byte order mark or
// the declaration; UTF-8 otherwise). Texts held in memory are UTF-8 already.
void parse_xml(pugi::xml_document& doc, std::string_view bytes, pugi::xml_encoding encoding = pugi::encoding_utf8);

// Nothing but blanks: such a text reads as an empty document instead of failing.
bool is_blank_text(std::string_view text);
