#pragma once
// What the user may do to an element, one rule for the view, the tree and the menu.
#include "cnc/model/cnc_interfaces.h"

// Neither generated (nor inside something generated), nor taken over from the host, nor a
// member of an outline group: those the program makes and keeps by itself.
bool can_delete_element(const ComPtr<IEntityCNC>& element);
