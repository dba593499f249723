#pragma once
// The per-face text buffers of a writer's build: one per machine face (Side0 the top face,
// Side1 to Side4 the edges, Side5 the reverse face) and one for the separate program of the
// reverse face. A work on Side5 goes to the reverse buffer when the settings export the reverse
// side separately, and marks that the build met a reverse work.
#include <array>
#include <string>

#include "cnc/model/model_enums.h"

struct TFaceBuffers {
    std::array<std::string, 6> side;  // Side0 .. Side5
    std::string revers;
    bool was_work_on_side5 = false;

    void clear();
    // The buffer a work on that side is written to; reverse_separate: the settings'
    // reverse_export_as_separate. A side outside Side0..Side5 raises.
    std::string& of(TSide face, bool reverse_separate);
    // The faces in order, Side5 only when it stays in the main program.
    std::string joined(bool reverse_separate) const;
    // The last build has a separate reverse program to give.
    bool has_reverse_program(bool reverse_separate) const { return reverse_separate && was_work_on_side5; }
};
