#include "cnc/editor/element_backup.h"

#include "cnc/storage/cnc_xml_reader.h"
#include "cnc/storage/cnc_xml_writer.h"
#include "cnc/storage/xml_parse.h"

ElementBackup::ElementBackup(const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& element)
    : _program(program), _element(element) {
    // A generated element has no stored form (the refresh pass makes it again): nothing to keep.
    if (!element->get_resultant()) parse_xml(_xml, cnc_xml_text(program, element, true));
}

ComPtr<IEntityCNC> ElementBackup::put_back() {
    const ComPtr<IEntityCNC> copy = read_cnc_element_xml(_program, _xml);
    if (!copy) return {};
    if (const ComPtr<IEntityCNC> parent = _element->get_parent()) parent->replace(_element, copy);
    return copy;
}
