/*
 * The template constructor replaces the tool that the work copy read through get_tool with the
 * template's stored record, when segment_of finds a segment.
 */
#include "cnc/model/outline_group.h"

#include "base/tapi/interface_cast.h"

COutlineGroup::COutlineGroup(CCNC* owner, IEntityCNC* tmpl) : CSegment(owner, tmpl) {
    _oneOutline = as_interface<IOutlineGroupCNC>(tmpl)->get_oneOutline();
    if (CSegment* group = segment_of(tmpl)) _tool = group->stored_tool();
}
