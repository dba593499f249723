#pragma once
// Revisions: numbers never given twice in the process, growing with every change made on a
// thread, so that a cache can tell a changed (or a new) object from the one it saw, even at the
// same address. None is 0.
#include <cstdint>

namespace scene {

uint64_t next_revision();

}  // namespace scene
