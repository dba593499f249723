#include "platform/host/huge_pages.h"

#include <gtest/gtest.h>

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

// The AnonHugePages of the mapping that holds address, in kB; -1 when none holds it.
long huge_kilobytes_at(std::uintptr_t address) {
    std::ifstream smaps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(':') > line.find(' ')) {
            inside = from <= address && address < to;
            continue;
        }
        if (inside && line.rfind("AnonHugePages:", 0) == 0) return std::strtol(line.c_str() + 14, nullptr, 10);
    }
    return -1;
}

// Small objects made after the set-up go on, where the heap crosses a huge-page boundary, in one
// huge page: nothing of malloc's touched that range before it was advised. The objects keep what
// was written into them, after freeing and reusing some of them too. Chunks freed before the
// set-up lie in the heap: none of them may serve the set-up's own request.
void fill_heap_after_set_up() {
    std::vector<void*> earlier;
    for (int i = 0; i < 16; ++i) earlier.push_back(std::malloc(32 << 10));
    for (std::size_t i = 0; i < earlier.size(); i += 2) std::free(earlier[i]);
    back_heap_with_huge_pages();
    constexpr std::size_t size = 200;
    std::vector<char*> objects;
    std::uintptr_t crossed = 0;  // the boundary that two neighbouring objects lie across
    const auto address = [&](std::size_t i) { return reinterpret_cast<std::uintptr_t>(objects[i]); };
    while (!crossed || address(objects.size() - 1) < crossed + huge_page_bytes / 4) {
        if (objects.size() > (std::size_t(16) << 20) / size) std::_Exit(3);
        objects.push_back(static_cast<char*>(std::malloc(size)));
        std::memset(objects.back(), static_cast<int>(objects.size() % 251), size);
        const std::size_t last = objects.size() - 1;
        if (!crossed && last > 0 && address(last) > address(last - 1) && address(last) - address(last - 1) < 4096 &&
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
    std::_Exit(huge_kilobytes_at(crossed) >= 2048 ? 0 : 1);
}

TEST(HugePages, HeapGoesOnInAHugePageLeftUntouchedUntilAdvised) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps no heap of its own";
#else
    if (!huge_pages_available()) GTEST_SKIP() << "the system has no transparent huge pages";
    EXPECT_EXIT(fill_heap_after_set_up(), ::testing::ExitedWithCode(0), "");
#endif
}

}  // namespace
}  // namespace host
