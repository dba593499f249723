#include "cnc/formats/one_outline_values.h"

namespace {

// The one-outline group the element belongs to; nil for any other element.
ComPtr<IOutlineGroupCNC> one_outline_of(IEntityCNC& element) {
    const ComPtr<IOutlineGroupCNC> group = query<IOutlineGroupCNC>(element.get_parent());
    return group && group->get_oneOutline() ? group : nullptr;
}

}  // namespace

double milling_depth(ILeafCNC& element) {
    // An empty expression is not evaluated: that would mark the element in error.
    if (element.get_depth_expression().empty())
        if (const auto group = one_outline_of(element)) return group->get_depth();
    return element.get_depth();
}

double milling_depth_end(ISegmentCNC& element) {
    if (element.get_depthEndExp().empty() && one_outline_of(element)) return milling_depth(element);
    return element.get_depthEnd();
}

double milling_feed(ICutParametersCNC& element) {
    if (element.get_feedSpeedExp().empty())
        if (const auto group = one_outline_of(element)) return group->get_feedSpeed();
    return element.get_feedSpeed();
}
