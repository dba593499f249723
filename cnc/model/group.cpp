/*
 * Series-copy constructor: the group's offset comes from the template's series.
 */
#include "cnc/model/group.h"

#include "cnc/model/serie_position.h"

CGroup::CGroup(CCNC* owner, IEntityCNC* tmpl, int ix) : CEntity(owner, tmpl, ix) {
    _offset_exp = serie_offset_exp(*tmpl, ix);
}
