/*
 * Loads bytes into a pugixml document with xml_parse_options, throwing EXmlError on failure, and
 * tests texts for blanks.
 */
#include "cnc/storage/xml_parse.h"

#include <string>

#include "platform/runtime/float_text.h"

void parse_xml(pugi::xml_document& doc, std::string_view bytes, pugi::xml_encoding encoding) {
    const pugi::xml_parse_result result =
        doc.load_buffer(bytes.data(), bytes.size(), xml_parse_options, encoding);
    // The message gives pugixml's description of the failure and the byte offset where parsing
    // stopped.
    if (!result)
        throw EXmlError(std::string("XML error: ") + result.description() + " at offset " +
                        rt::int_to_str(result.offset));
}

bool is_blank_text(std::string_view text) {
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}
