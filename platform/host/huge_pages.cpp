#include "platform/host/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace host {

void advise_huge_pages(std::uintptr_t from, std::uintptr_t to) {
    const std::uintptr_t first = (from + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    const std::uintptr_t last = to & ~(huge_page_bytes - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

namespace {

// Below the first huge-page boundary the heap has small pages only, and a short command (number,
// info) lives there: about a hundred of them. Each first touch of one is a fault of its own
// (about 12 us on a virtual machine); asking for them in one call costs about a tenth of that a
// page. So the first of them are made present now, about what a short command uses.
void populate_small_pages(std::uintptr_t heap_start, std::uintptr_t heap_end) {
    constexpr std::uintptr_t reach = std::uintptr_t(512) << 10;
    constexpr std::uintptr_t page = 4096;
    const std::uintptr_t from = heap_start & ~(page - 1);
    const std::uintptr_t boundary = (from + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    const std::uintptr_t to = std::min({from + reach, boundary, heap_end});
    // Older kernels know no MADV_POPULATE_WRITE: their pages come on first touch as before.
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

// A command makes tens of megabytes of small objects (the project, the works meshes, the programs
// it reads), and on a virtual machine the first touches of their pages were a fifth of an export.
// So the heap grows by a wide reach at once, that reach is advised to take huge pages, and it is
// never given back (a trimmed heap would grow again without the advice).
void back_heap_with_huge_pages() {
    constexpr std::size_t reach = std::size_t(64) << 20;
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(reach * 4));
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(reach / 2));
    mallopt(M_TOP_PAD, static_cast<int>(reach));
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    const std::uintptr_t heap_start = before - mallinfo2().arena;
    // Larger than what is left on top of the heap: the heap grows by it and the reach. Volatile:
    // an allocation that is never used may be left out by the compiler.
    void* volatile grow = std::malloc(std::size_t(1) << 20);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    std::free(grow);
    advise_huge_pages(before, after);
    populate_small_pages(heap_start, after);
}

}  // namespace host
