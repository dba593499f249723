#pragma once
// The feed an element is milled with. An element of a one-outline group that has no feed of its
// own runs at the group's: the group is one path. Every other element has its own. (Its depths
// follow the same rule in the model itself.)
#include "cnc/model/cnc_interfaces.h"

double milling_feed(ICutParametersCNC& element);
