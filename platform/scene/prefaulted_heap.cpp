#include "platform/scene/prefaulted_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace scene {

namespace {

// glibc gives a large block a mapping of its own, which goes when the block is freed, until one
// such block is freed: from then on blocks up to that size come from the heap. Blocks of this size
// and more always get mappings of their own, which nothing made ahead can serve.
constexpr std::size_t largest_heap_block = std::size_t(32) << 20;

// A block that lies above `blocks`. A small one usually comes from free memory further down the heap
// (any process that has freed small blocks has some): the blocks would then join the free memory at
// the top when given back, and the heap would hand their pages back to the system. A block as large
// as those is served from the top; it stays untouched but for its header.
void* fence_above(const std::vector<void*>& blocks, std::size_t bytes) {
    if (blocks.empty()) return std::malloc(1);
    const auto highest = reinterpret_cast<std::uintptr_t>(*std::max_element(blocks.begin(), blocks.end()));
    void* fence = std::malloc(1);
    if (reinterpret_cast<std::uintptr_t>(fence) > highest) return fence;
    std::free(fence);
    return std::malloc(bytes);
}

}  // namespace

PrefaultedHeap::PrefaultedHeap(std::size_t bytes, int count) {
    if (bytes >= largest_heap_block) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // A slightly larger block freed first (untouched, it costs next to nothing) makes this size
    // one the heap serves. Volatile: the compiler may leave out a block that is never used.
    void* volatile settle = std::malloc(bytes + page);
    std::free(settle);
    std::vector<void*> blocks;
    for (int i = 0; i < count; ++i) {
        void* block = std::malloc(bytes);
        if (!block) break;
        blocks.push_back(block);
        // Advice applies to whole pages only.
        const auto start = reinterpret_cast<std::uintptr_t>(block);
        const std::uintptr_t first = (start + page - 1) & ~(page - 1);
        const std::uintptr_t last = (start + bytes) & ~(page - 1);
        if (last <= first) continue;
        void* pages = reinterpret_cast<void*>(first);
        ::madvise(pages, last - first, MADV_HUGEPAGE);
        ::madvise(pages, last - first, MADV_POPULATE_WRITE);
    }
    _fence = fence_above(blocks, bytes);
    // The latest first: each joins the free memory above it, and the heap keeps them in one piece.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
}

PrefaultedHeap::~PrefaultedHeap() { std::free(_fence); }

}  // namespace scene
