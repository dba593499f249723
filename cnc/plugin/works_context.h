#pragma once
// What the drawing of one panel's works shares between the walks and the mesh generators.
#include <vector>

#include "base/tapi/structure.h"
#include "cnc/model/program_interfaces.h"

struct TWorksContext {
    ComPtr<INProject> project;      // makes the meshes
    ComPtr<IProgramCNC> program;    // the panel's program, just read from the panel
    ComPtr<INEntity> works_block;   // the block every mesh is filed under
    ComPtr<INEntity> part_entity;   // the panel, whose matrix places the meshes
    // The meshes the running generator has made; deleted when it fails.
    std::vector<ComPtr<INMesh>> unfinished;
};
