#pragma once
// Writing a program, or a subtree of one, as program XML text.
#include <string>

#include "cnc/model/cnc_interfaces.h"
#include "cnc/storage/written_elements.h"
#include "cnc/storage/xml_text_writer.h"

inline constexpr int cnc_xml_file_version = 6;

// The entity's subtree as a document beginning with the XML declaration, then the program's
// dimensions in the root element, and with file_version a closing "fileVersion" after them (a
// template file). With leave_out, every entity whose own resultant flag is set is left out
// with its subtree (undo snapshots keep only what the user made).
std::string cnc_xml_text(const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& entity, bool leave_out,
                         bool file_version = false);
// The same text written into a writer, which the caller finishes; with `reuse`, the elements'
// starts it kept from the last write are copied where nothing they came from changed.
void write_cnc_xml(XmlTextWriter& out, const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& entity,
                   bool leave_out, bool file_version = false, WrittenElements* reuse = nullptr);

// Opens the element of one entity in the writer with its attributes and values, not its
// children; the caller closes it. False, and nothing written, for an entity without an element
// of its own.
bool open_entity_element(XmlTextWriter& out, const ComPtr<IEntityCNC>& entity);
