#include "cnc/editor/element_backup.h"

#include "cnc/storage/cnc_xml_reader.h"
#include "cnc/storage/cnc_xml_writer.h"

ElementBackup::ElementBackup(const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& element)
    : _program(program), _element(element) {
    write_cnc_xml(program, _xml, element, true);
}

ComPtr<IEntityCNC> ElementBackup::put_back() {
    const ComPtr<IEntityCNC> copy = read_cnc_element_xml(_program, _xml);
    if (!copy) return {};
    if (const ComPtr<IEntityCNC> parent = _element->get_parent()) parent->replace(_element, copy);
    return copy;
}
