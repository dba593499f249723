#pragma once
// An element as it stood before a dialog changed it, kept as program XML, and put back in its
// place on Cancel. The copy read back has the element's kind, values and ids, so dimensions and
// the next refresh find it as the same element.
#include <pugixml.hpp>

#include "cnc/model/cnc_interfaces.h"

class ElementBackup {
public:
    ElementBackup(const ComPtr<IProgramCNC>& program, const ComPtr<IEntityCNC>& element);

    // Replaces the element in its parent by the copy; the copy. Nil for a generated element,
    // which keeps nothing of its own (the refresh makes it again).
    ComPtr<IEntityCNC> put_back();

private:
    ComPtr<IProgramCNC> _program;
    ComPtr<IEntityCNC> _element;
    pugi::xml_document _xml;
};
