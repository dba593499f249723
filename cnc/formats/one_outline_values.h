#pragma once
// The depths and feed an element is milled with. An element of a one-outline group that has no
// depth, end depth or feed of its own runs at the group's: the group is one path. Every other
// element has its own values.
#include "cnc/model/cnc_interfaces.h"

double milling_depth(ILeafCNC& element);
// The element's depth when it has no end depth of its own.
double milling_depth_end(ISegmentCNC& element);
double milling_feed(ICutParametersCNC& element);
