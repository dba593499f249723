#include "platform/host/huge_pages.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace host {
namespace {

bool huge_pages_available() {
    std::ifstream enabled("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string modes;
    std::getline(enabled, modes);
    return !modes.empty() && modes.find("[never]") == std::string::npos;
}

struct Mapping {
    std::uintptr_t from = 0;
    std::vector<std::string> flags;  // VmFlags: "hg" once advised for huge pages

    bool advised() const { return std::find(flags.begin(), flags.end(), "hg") != flags.end(); }
};

// The mapping that holds address; from 0 when none does.
Mapping mapping_at(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    Mapping found;
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            inside = from <= address && address < to;
            if (inside) found.from = from;
            continue;
        }
        if (inside && line.rfind("VmFlags:", 0) == 0) {
            std::istringstream words(line.substr(8));
            for (std::string flag; words >> flag;) found.flags.push_back(flag);
        }
    }
    return found;
}

// Faults that asked the kernel for a huge page, whether it had one to give or not (of the whole
// system: another program's may count too).
long huge_page_faults() {
    std::ifstream vmstat("/proc/vmstat");
    long total = 0;
    std::string name;
    long value = 0;
    while (vmstat >> name >> value)
        if (name == "thp_fault_alloc" || name == "thp_fault_fallback") total += value;
    return total;
}

// Small objects made after the set-up go on, where the heap crosses a huge-page boundary, in a
// range advised for huge pages from that boundary on and left untouched until then, so that its
// first touch asks for a huge page. Whether the kernel has a free one at that moment is not the
// program's to decide, so that is not asked. The objects keep what was written into them, after
// freeing and reusing some of them too. Chunks freed before the set-up lie in the heap: none of
// them may serve the set-up's own request.
void fill_heap_after_set_up() {
    const long faults_before = huge_page_faults();
    std::vector<void*> earlier;
    for (int i = 0; i < 16; ++i) earlier.push_back(std::malloc(32 << 10));
    for (std::size_t i = 0; i < earlier.size(); i += 2) std::free(earlier[i]);
    // Chunks freed before the set-up may lie across a huge-page boundary of their own: the heap goes
    // on above the break of the moment.
    const auto old_break = reinterpret_cast<std::uintptr_t>(sbrk(0));
    back_heap_with_huge_pages();
    constexpr std::size_t size = 200;
    std::vector<char*> objects;
    std::uintptr_t crossed = 0;  // the boundary above the old break that two neighbouring objects lie across
    const auto address = [&](std::size_t i) { return reinterpret_cast<std::uintptr_t>(objects[i]); };
    while (!crossed || address(objects.size() - 1) < crossed + huge_page_bytes / 4) {
        if (objects.size() > (std::size_t(16) << 20) / size) std::_Exit(3);
        objects.push_back(static_cast<char*>(std::malloc(size)));
        std::memset(objects.back(), static_cast<int>(objects.size() % 251), size);
        const std::size_t last = objects.size() - 1;
        if (!crossed && last > 0 && address(last - 1) >= old_break && address(last) > address(last - 1) &&
            address(last) - address(last - 1) < 4096 &&
            (address(last) & ~(huge_page_bytes - 1)) != (address(last - 1) & ~(huge_page_bytes - 1)))
            crossed = address(last) & ~(huge_page_bytes - 1);
    }
    for (std::size_t i = 0; i < objects.size(); i += 3) std::free(objects[i]);
    for (std::size_t i = 0; i < objects.size(); i += 3) {
        objects[i] = static_cast<char*>(std::malloc(size));
        std::memset(objects[i], static_cast<int>((i + 1) % 251), size);
    }
    for (std::size_t i = 0; i < objects.size(); ++i)
        for (std::size_t k = 0; k < size; k += 50)
            if (objects[i][k] != static_cast<char>((i + 1) % 251)) std::_Exit(2);
    const Mapping heap = mapping_at(crossed);
    if (heap.from != crossed || !heap.advised()) std::_Exit(1);
    std::_Exit(huge_page_faults() > faults_before ? 0 : 4);
}

// A large project's heap, a hundred megabytes of small objects, is still in the range
// advised at the set-up: past it every first touch of a small page costs a fault of its own.
void grow_heap_far_after_set_up() {
    back_heap_with_huge_pages();
    constexpr std::size_t size = 1000;
    char* last = nullptr;
    for (std::size_t made = 0; made < (std::size_t(100) << 20); made += size) {
        last = static_cast<char*>(std::malloc(size));
        std::memset(last, 1, size);
    }
    std::_Exit(mapping_at(reinterpret_cast<std::uintptr_t>(last)).advised() ? 0 : 1);
}

TEST(HugePages, HeapGoesOnInARangeAdvisedForHugePagesBeforeItsFirstTouch) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap of its own";
#else
    if (!huge_pages_available()) GTEST_SKIP() << "the system has no transparent huge pages";
    EXPECT_EXIT(fill_heap_after_set_up(), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(grow_heap_far_after_set_up(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace host
