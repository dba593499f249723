// Heap memory faulted in ahead: the allocations that follow find their pages resident.
#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/scene/prefaulted_heap.h"

namespace scene {
namespace {

// The share of the block's whole pages that are resident.
double resident_share(void* block, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + page - 1) & ~(page - 1), last = (start + bytes) & ~(page - 1);
    std::vector<unsigned char> pages((last - first) / page);
    if (pages.empty() || ::mincore(reinterpret_cast<void*>(first), last - first, pages.data()) != 0) return 0;
    std::size_t resident = 0;
    for (unsigned char p : pages) resident += p & 1;
    return static_cast<double>(resident) / static_cast<double>(pages.size());
}

TEST(PrefaultedHeap, TheNextAllocationsOfThatSizeFindTheirPagesResident) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator holds freed blocks back instead of handing them out again";
#endif
    // A heap with small free blocks, as in any process that has been at work for a while.
    std::vector<void*> small;
    for (std::size_t i = 0; i < 400; ++i) small.push_back(std::malloc(24 + i));
    for (std::size_t i = 0; i < small.size(); i += 2) std::free(small[i]);
    constexpr std::size_t bytes = std::size_t(6) << 20;
    const PrefaultedHeap ready(bytes, 2);
    void* first = std::malloc(bytes);
    void* second = std::malloc(bytes);
    EXPECT_GT(resident_share(first, bytes), 0.99);
    EXPECT_GT(resident_share(second, bytes), 0.99);
    std::free(second);
    std::free(first);
    for (std::size_t i = 1; i < small.size(); i += 2) std::free(small[i]);
}

TEST(PrefaultedHeap, BlocksOfAnySizeAreGivenBack) {
    for (std::size_t bytes : {std::size_t(0), std::size_t(1), std::size_t(4096), std::size_t(48) << 20})
        const PrefaultedHeap ready(bytes, 3);  // the leak check of sanitized builds tells a block kept
    SUCCEED();
}

}  // namespace
}  // namespace scene
