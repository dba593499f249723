#pragma once
// The outline pass of the writers that write outline groups element by element.
//
// An element is written when its parent is an outline group, it is active, exported and not in
// error, and the outline group is outermost: one inside a plain group holds free works, written
// by the standalone passes, never twice. An inactive element is left with everything below it,
// as in the other passes; an outline group in error is left whole.
//
// Each one-outline group is a path of its own: it begins before its first element written and
// ends after its last, whichever of its elements are left out.
#include <functional>

#include "cnc/model/cnc_interfaces.h"

// Lines, arcs and Bezier curves: the elements a path is made of.
bool is_path_element(IEntityCNC& element);

// done is called with every element whose children have all been walked.
void walk_outline_elements(IEntityCNC& root, const std::function<void(ISegmentCNC&, IOutlineGroupCNC&)>& write,
                           const std::function<void(IEntityCNC&)>& done);

// The one-outline group whose path is open.
class TOneOutlinePath {
public:
    // Before writing an element of the group: when the group's path is not open, ends the open
    // one and begins the group's. begin gives false for a group that cannot be machined; then
    // none of its elements is written. Whether the element is to be written.
    bool enter(IOutlineGroupCNC& group, const std::function<bool()>& begin, const std::function<void()>& end);
    // When the walk of an element's children is done: the element's path ends.
    void done(IEntityCNC& element, const std::function<void()>& end);
    void clear();

private:
    ComPtr<IOutlineGroupCNC> _open;
    ComPtr<IOutlineGroupCNC> _refused;
};
