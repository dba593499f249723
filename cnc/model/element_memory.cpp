#include "cnc/model/element_memory.h"

#include <array>
#include <mutex>
#include <new>

namespace {

// Freed memory by size, in steps of the alignment every allocation has; never given back, so
// the memory kept is what the most elements alive at once took.
class ElementMemory {
public:
    static constexpr std::size_t step = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    static constexpr std::size_t largest = 4096;

    void* take(std::size_t size) {
        {
            const std::lock_guard lock(_mutex);
            if (Free*& first = _free[steps(size)]; first) {
                Free* memory = first;
                first = memory->next;
                if (first) prefetch_for_writing(first, size);
                return memory;
            }
        }
        return ::operator new(steps(size) * step);
    }

    void give(void* memory, std::size_t size) noexcept {
        const std::lock_guard lock(_mutex);
        auto* freed = static_cast<Free*>(memory);
        Free*& first = _free[steps(size)];
        freed->next = first;
        first = freed;
    }

    // Memory freed long ago has left the caches, and an element's constructor writes all of it:
    // the next element of the size, made soon after, finds its memory on the way.
    static void prefetch_for_writing(const void* memory, std::size_t size) {
        const auto* bytes = static_cast<const char*>(memory);
        for (std::size_t offset = 0; offset < size; offset += 64) __builtin_prefetch(bytes + offset, 1);
    }

    // Sizes within one step share their memory.
    static std::size_t steps(std::size_t size) { return (size + step - 1) / step; }

private:
    struct Free {
        Free* next;
    };

    std::mutex _mutex;
    std::array<Free*, largest / step + 1> _free{};
};

// Sanitized builds keep the general allocator, which tells the use of a freed element.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kept = false;
#else
constexpr bool kept = true;
#endif

ElementMemory& element_memory() {
    static auto* memory = new ElementMemory;  // outlives every element, also those freed at exit
    return *memory;
}

}  // namespace

void* take_element_memory(std::size_t size) {
    if (!kept || size >= ElementMemory::largest) return ::operator new(size);
    return element_memory().take(size);
}

void give_element_memory(void* memory, std::size_t size) noexcept {
    if (!memory) return;
    if (!kept || size >= ElementMemory::largest) return ::operator delete(memory, size);
    element_memory().give(memory, size);
}
