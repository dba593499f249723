#pragma once
// Heap memory made ready ahead for a software driver that is about to take large buffers and
// zero-fill them page by page.
#include <cstddef>

namespace scene {

// Takes `count` blocks of `bytes` from the calling thread's heap, has the system back them with
// huge pages where it can and fault them in with one call each, and gives them back: allocations
// of that size on this thread find them ready while the object lives. On a virtual machine every
// first touch of a 4 KB page traps, which made a picture-sized target cost more than drawing a
// panel. Where the system offers neither, the blocks are only taken and given back; blocks of
// 32 MB and more, which the heap never serves, are left alone.
class PrefaultedHeap {
public:
    PrefaultedHeap(std::size_t bytes, int count);
    ~PrefaultedHeap();
    PrefaultedHeap(const PrefaultedHeap&) = delete;
    PrefaultedHeap& operator=(const PrefaultedHeap&) = delete;

private:
    // A block above the others: freed memory below it is not handed back to the system, as free
    // memory at the top of a heap is.
    void* _fence = nullptr;
};

}  // namespace scene
