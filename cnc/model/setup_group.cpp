/*
 * Implements the path group. Each call that changes the members or their order first marks _memory
 * changed and then hands over to CSegment. The series constructor places copy ix by its offset,
 * and depth is always NaN.
 */
#include "cnc/model/setup_group.h"

#include <limits>

#include "cnc/model/serie_position.h"

CSetupGroup::CSetupGroup(CCNC* owner, IEntityCNC* tmpl, int ix) : CSegment(owner, tmpl, ix) {
    _offset_exp = serie_offset_exp(*tmpl, ix);
}

int CSetupGroup::add(const ComPtr<IInterface>& element) {
    _memory.changed();
    return CSegment::add(element);
}

int CSetupGroup::append_child(CEntity& child) {
    _memory.changed();
    return CSegment::append_child(child);
}

bool CSetupGroup::remove(const ComPtr<IInterface>& element) {
    _memory.changed();
    return CSegment::remove(element);
}

bool CSetupGroup::replace(const ComPtr<IInterface>& old_element, const ComPtr<IInterface>& new_element) {
    _memory.changed();
    return CSegment::replace(old_element, new_element);
}

void CSetupGroup::set_indexOf(const ComPtr<IEntityCNC>& item, int value) {
    _memory.changed();
    CSegment::set_indexOf(item, value);
}

double CSetupGroup::get_depth() { return std::numeric_limits<double>::quiet_NaN(); }

int CSetupGroup::get_Last_item_pathSegment() {
    // Scans from the end and returns the index of the last member that is a segment and not
    // resultant. It returns -1 when no member qualifies, and also for an empty path.
    for (int i = get_count() - 1; i >= 0; --i) {
        ComPtr<IEntityCNC> member = get_item(i);
        if (supports<ISegmentCNC>(member) && !member->get_resultant()) return i;
    }
    return -1;
}
