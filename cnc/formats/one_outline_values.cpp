/*
 * Gives an element's milling feed: its own, or its one-outline parent's when it has no feed
 * expression.
 */
#include "cnc/formats/one_outline_values.h"

double milling_feed(ICutParametersCNC& element) {
    if (element.get_feedSpeedExp().empty())
        if (const auto group = query<IOutlineGroupCNC>(element.get_parent()); group && group->get_oneOutline())
            return group->get_feedSpeed();
    return element.get_feedSpeed();
}
