#include "platform/scene/revision.h"

#include <atomic>

namespace scene {

uint64_t next_revision() {
    static std::atomic<uint64_t> counter{0};
    return ++counter;
}

}  // namespace scene
