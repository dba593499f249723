#pragma once
// Process set-up of the host program: the allocator's heap is backed by huge pages where the
// system has them.

namespace host {

// Call once, early in main, before the heap has grown.
void back_heap_with_huge_pages();

}  // namespace host
