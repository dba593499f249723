#pragma once
// Which elements of a program a machine file holds. Shared by the writers' walks and the check
// that runs before them, so that both judge the same elements.
#include "cnc/model/entity_interfaces.h"

// The element is inactive, not exported (itself or an element above it) or an active series of
// no pieces: it is not machined, and nothing below it is either.
bool is_left_out(IEntityCNC& element);

// An element above it is an outline group: the element belongs to that group's paths, wherever
// the group sits, and is no free work.
bool lies_in_outline_group(IEntityCNC& element);
