/*
 * Names a program by its plate's host part, or by its stored part name when the plate has no host
 * part.
 */
#include "cnc/formats/host_part_name.h"

#include "base/tapi/host_status.h"

std::string host_part_name(IProgramCNC& program) {
    const ComPtr<IPartEntity> part = program.get_plate()->get_trvkPart();
    if (!part) return program.get_TRVK_name();
    return ole_get(part, &IEntity::GetName);
}
