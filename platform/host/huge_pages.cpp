#include "platform/host/huge_pages.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>

namespace host {

namespace {

constexpr std::uintptr_t page_bytes = 4096;

constexpr std::uintptr_t round_up(std::uintptr_t value, std::uintptr_t step) { return (value + step - 1) & ~(step - 1); }

std::uintptr_t program_break() { return reinterpret_cast<std::uintptr_t>(sbrk(0)); }

// Older kernels know no MADV_POPULATE_WRITE: their pages come on first touch as before.
void make_present(std::uintptr_t from, std::uintptr_t to) {
    from &= ~(page_bytes - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

}  // namespace

void advise_huge_pages(std::uintptr_t from, std::uintptr_t to) {
    const std::uintptr_t first = round_up(from, huge_page_bytes);
    const std::uintptr_t last = to & ~(huge_page_bytes - 1);
    if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// A command makes from hundreds of kilobytes to tens of megabytes of small objects (the project,
// the works meshes, the programs it reads). On a virtual machine the first touch of each 4 KB
// page costs 6 to 15 us, even of one made present ahead; that of a 2 MB huge page about 150 us,
// and its 511 other small pages nothing. The kernel gives a huge page only to an aligned range
// advised before anything touched it, so:
// - the free top the C library set aside at start-up (64 KB and more) is given back first, so
//   that the request below, and with it the small pages below the boundary, stays a few pages
//   (each made present costs about 7 us);
// - the heap is moved on to just below a huge-page boundary (malloc takes a break moved by
//   someone else as a gap it leaves alone);
// - one request just larger than all the heap's free space makes malloc grow the heap there, by
//   a wide reach at once; its bookkeeping lands at the start of the new space and at the end of
//   the request, both below the boundary;
// - the reach above the boundary is advised, untouched, and never given back (a trimmed heap
//   would grow again without the advice). Past it the heap grows on in small pages, each
//   first touch a fault, so it is wide enough for the heap of tens of thousands of panels:
//   untouched, it costs nothing but address space.
// The small pages below the boundary that the next allocations come from are made present at
// once: the old free top (before the request, which writes its end) and the start of the new space.
void back_heap_with_huge_pages() {
    malloc_trim(0);
    constexpr std::size_t reach = std::size_t(1) << 30;
    mallopt(M_TRIM_THRESHOLD, -1);        // never
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the most the C library takes
    const std::uintptr_t before = program_break();
    const struct mallinfo2 free_space = mallinfo2();
    const std::size_t top = free_space.keepcost;
    // Larger than all the free space (the top included), so that no free chunk can serve it.
    const std::size_t request = free_space.fordblks + page_bytes;
    const std::uintptr_t below = round_up(request + 2 * page_bytes, page_bytes);
    const std::uintptr_t boundary = round_up(before + below, huge_page_bytes);
    const std::uintptr_t start = boundary - below;
    make_present(before - top, before);
    if (start > before && sbrk(static_cast<intptr_t>(start - before)) == reinterpret_cast<void*>(-1)) return;
    mallopt(M_TOP_PAD, static_cast<int>(reach));
    // Volatile: an allocation that is never used may be left out by the compiler.
    void* volatile grow = std::malloc(request);
    const std::uintptr_t after = program_break();
    std::free(grow);
    // Past the reach the heap grows by less at a time.
    mallopt(M_TOP_PAD, 64 << 20);
    advise_huge_pages(boundary, after);
    make_present(start, boundary);
}

}  // namespace host
