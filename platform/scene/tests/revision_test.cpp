// Revisions stay unique while threads take them side by side, past the blocks each thread takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "platform/scene/revision.h"

namespace {

// Two threads each take 200000 revisions at once; each thread's own numbers must start above zero
// and never fall.
TEST(Revision, NumbersOfTwoThreadsNeverMeetNorRepeatAndGrowOnEach) {
    constexpr int count = 200000;
    std::vector<uint64_t> here, there;
    here.reserve(count);
    there.reserve(count);
    std::thread other([&] {
        for (int i = 0; i < count; ++i) there.push_back(scene::next_revision());
    });
    for (int i = 0; i < count; ++i) here.push_back(scene::next_revision());
    other.join();
    for (const auto* taken : {&here, &there}) {
        EXPECT_NE(taken->front(), 0u);
        EXPECT_TRUE(std::is_sorted(taken->begin(), taken->end()));
    }
    std::vector<uint64_t> all = here;
    all.insert(all.end(), there.begin(), there.end());
    std::sort(all.begin(), all.end());
    // After sorting both threads' numbers together, adjacent_find reaches the end only if no
    // number was handed out twice.
    EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end());
}

}  // namespace
