#pragma once
// Memory for program elements. Each is a kilobyte or more, beyond the general allocator's quick
// per-thread cache: there every element made searched the allocator's sorted bins and every
// element freed merged with its neighbours. Programs are read and freed by the thousand
// elements, so a freed element's memory is kept for the next element of its size instead.
#include <cstddef>

void* take_element_memory(std::size_t size);
void give_element_memory(void* memory, std::size_t size) noexcept;
