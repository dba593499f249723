#pragma once
// Reading a large document is bound by memory, not by work: its nodes were written by the
// parse long enough ago to have left the caches, and each is reached through its sibling, one
// wait after the other. pugixml lays nodes out in document order and keeps names and texts in
// the parsed text, so what the reader needs after an element lies a few kilobytes further on in
// both: asking for it early lets those waits overlap. A guess that misses costs a little
// bandwidth, never a wrong read (a prefetch does not fault).
#include <cstdint>
#include <type_traits>

#include <pugixml.hpp>

#include "cnc/storage/plain_xml.h"

namespace xml_prefetch_detail {

inline void prefetch_range(const void* start, int from, int to) {
    constexpr int line = 64;
    // Addresses are computed as integers: they may lie beyond any object.
    const auto base = reinterpret_cast<std::uintptr_t>(start);
    for (int offset = from; offset < to; offset += line)
        __builtin_prefetch(reinterpret_cast<const void*>(base + static_cast<std::uintptr_t>(offset)));
}

}  // namespace xml_prefetch_detail

// A work takes some 3 KB of pugixml's nodes (its texts are kept in its value elements) or 1 KB
// of a plain parse's slots, and 1 KB of text: the next one or two works are asked for.
template <class Node>
void prefetch_ahead_of(Node element) {
    constexpr int work_nodes = std::is_same_v<Node, PlainXmlNode> ? 1024 : 4096;
    xml_prefetch_detail::prefetch_range(element.internal_object(), work_nodes, 2 * work_nodes);
    xml_prefetch_detail::prefetch_range(element.name(), 1024, 2048);
}
