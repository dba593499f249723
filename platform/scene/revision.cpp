#include "platform/scene/revision.h"

#include <atomic>

namespace scene {

uint64_t next_revision() {
    // Each thread takes its numbers in blocks of its own: a layer of many thousand objects built
    // on one thread would otherwise pay for a step of the shared counter per object.
    constexpr uint64_t block = uint64_t(1) << 16;
    static std::atomic<uint64_t> taken{0};
    thread_local uint64_t next = 0, end = 0;
    if (next == end) {
        next = taken.fetch_add(block) + 1;
        end = next + block;
    }
    return next++;
}

}  // namespace scene
