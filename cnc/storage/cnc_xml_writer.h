#pragma once
// Writing a program, or a subtree of one, into an XML document.
#include <string>

#include <pugixml.hpp>

#include "cnc/model/cnc_interfaces.h"

inline constexpr int cnc_xml_file_version = 6;

// Empties the document and gives it the declaration (version "1.0", encoding "UTF-8").
void start_cnc_document(pugi::xml_document& doc);

// Writes the entity's subtree into the document, then the program's dimensions into the root
// element. With leave_out, every entity whose own resultant flag is set is left out with its
// subtree (undo snapshots keep only what the user made).
void write_cnc_xml(const ComPtr<IProgramCNC>& program, pugi::xml_document& doc, const ComPtr<IEntityCNC>& entity,
                   bool leave_out);

// The element of one entity with its attributes and values but not its children, appended to
// parent; parent itself for an entity that has no element of its own.
pugi::xml_node write_entity_element(pugi::xml_node parent, const ComPtr<IEntityCNC>& entity);

// The document as text: one element per line, one TAB per level, UTF-8.
std::string cnc_document_text(const pugi::xml_document& doc);
