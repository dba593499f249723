#pragma once
// The XML element of a program element, chosen by asking for its interfaces in a fixed order:
// the first answered decides. An outline group is also a group, so the order matters.
#include "cnc/model/cnc_interfaces.h"

enum class CncElementKind { none, cnc, outline, line, arc, bezier, group, drill, helper, setup_group };

CncElementKind cnc_element_kind(const ComPtr<IEntityCNC>& entity);

// "cnc", "outline", ... ; nullptr for none.
const char* cnc_element_name(CncElementKind kind);
