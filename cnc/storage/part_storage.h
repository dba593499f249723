#pragma once
// A CNC program lives in string properties of the host part it machines. Reading rebuilds what
// comes from the host (plate size, mirror state, plate outline, inherited drillings); writing
// stores the program and its outline technology back.
#include "base/tapi/structure.h"
#include "base/tapi/type_library.h"
#include "cnc/model/cnc_interfaces.h"

inline constexpr const char* inherited_group_name = "INHERITED";

// Fills the program from the part and returns the entity the XML reader gave (the program for
// a normal text). Sets current_part, part_mirrored and, on success, current_program. The error
// flag of the program tells whether a formula failed during this read.
// A read that fails leaves the program empty and current_program unset, and raises.
ComPtr<IEntityCNC> read_cnc_from_part(const ComPtr<IProgramCNC>& program, const ComPtr<IPartEntity>& part,
                                      const ComPtr<INProject>& nproject);

// Stores the program, its plate outline's technology and its inherited-generator flag in the
// part. The new texts are made and written before the older keys are cleared, so a failure
// part-way never loses the only stored copy. A program without an outline group leaves the
// stored outline technology as it is.
void write_cnc_to_part(const ComPtr<IProgramCNC>& program, const ComPtr<IPartEntity>& part);
