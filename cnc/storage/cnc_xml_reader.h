#pragma once
// Reading a program XML document into a program: the whole program under a root "cnc", or a
// template (a subtree saved with its top element as root) added to the program.
#include <pugixml.hpp>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/storage/plain_xml.h"

// No real program nests its XML elements this deep; a deeper document is refused (EXmlError).
inline constexpr int max_cnc_xml_depth = 256;

// Reads the parsed document into the program inside one update, rebuilds the generated
// elements and, for a "cnc" root, replaces the dimensions with the document's. The result is
// the entity of the first recognised top-level element (the program for "cnc"), nil when none.
// Elements of a template get new ids, so a template inserted twice never repeats one. A document
// refused anywhere (a value that cannot be read, nesting too deep) leaves the program as it was.
ComPtr<IEntityCNC> read_cnc_xml(const ComPtr<IProgramCNC>& program, const pugi::xml_document& doc);
// The same from a plain parse of the text.
ComPtr<IEntityCNC> read_cnc_xml(const ComPtr<IProgramCNC>& program, const PlainXmlDocument& doc);
// The element that cnc_xml_text wrote as the document's root, read back with its subtree and
// its ids as a new element of the program that has no parent yet (a copy put back in place of
// the one it was taken from). Nothing else of the program changes; nil for a program root.
ComPtr<IEntityCNC> read_cnc_element_xml(const ComPtr<IProgramCNC>& program, const pugi::xml_document& doc);
