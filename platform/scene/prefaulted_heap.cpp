#include "platform/scene/prefaulted_heap.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace scene {

namespace {

// glibc gives a large block a mapping of its own, which goes when the block is freed, until one
// such block is freed: from then on blocks up to that size come from the heap. Blocks of this size
// and more always get mappings of their own, which nothing made ahead can serve.
constexpr std::size_t largest_heap_block = std::size_t(32) << 20;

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
    _fence = std::malloc(1);
    // The latest first: each joins the free memory above it, and the heap keeps them in one piece.
    for (auto block = blocks.rbegin(); block != blocks.rend(); ++block) std::free(*block);
}

PrefaultedHeap::~PrefaultedHeap() { std::free(_fence); }

}  // namespace scene
