#pragma once
// Revisions: numbers that grow with every change anywhere in the process, so that a cache can
// tell a changed (or a new) object from the one it saw, even at the same address.
#include <cstdint>

namespace scene {

uint64_t next_revision();

}  // namespace scene
