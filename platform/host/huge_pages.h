#pragma once
// The host program's memory backed by huge pages where the system has them: the first touch of a
// fresh 4 KB page costs about as much as that of a 2 MB one.
#include <cstddef>
#include <cstdint>

namespace host {

constexpr std::size_t huge_page_bytes = std::size_t(2) << 20;

// Advises the whole huge pages that lie within [from, to) to be backed by huge pages.
void advise_huge_pages(std::uintptr_t from, std::uintptr_t to);

// Call once, early in main, before the heap has grown: the heap goes on from a huge-page
// boundary, in huge pages where the system has them.
void back_heap_with_huge_pages();

}  // namespace host
