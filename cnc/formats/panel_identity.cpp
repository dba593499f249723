/*
 * Gathers the host part's name for message lines, and also the part and its uid when the plate is
 * bound to a host part; otherwise uid stays empty.
 */
#include "cnc/formats/panel_identity.h"

#include "base/tapi/host_status.h"
#include "cnc/formats/host_part_name.h"

TPanelIdentity panel_identity(IProgramCNC& program) {
    TPanelIdentity identity;
    identity.name = host_part_name(program);
    if (const ComPtr<IPartEntity> part = program.get_plate()->get_trvkPart()) {
        identity.part = part;
        identity.uid = ole_get(ole_get(part, &IEntity::GetIdentity), &IEntityIdentity::GetUid);
    }
    return identity;
}
