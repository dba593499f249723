/*
 * Compares UidIndex with a std::map keyed by uid position over 40000 random steps. The first half
 * draws from all 3000 uids to force growth. The second half draws from the first 200, so uids are
 * erased and inserted again many times over.
 */
#include "platform/host/uid_index.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace host {
namespace {

// Random inserts, repeated inserts and erases, through several growths and many erased
// slots, answer as an ordered map does.
TEST(UidIndex, AnswersAsAMapThroughGrowthAndErasing) {
    // A fixed seed makes every run take the same steps.
    std::mt19937 random(11);
    std::vector<GUID> uids;
    for (int i = 0; i < 3000; ++i) uids.push_back(new_guid());
    std::vector<int> entities(uids.size());
    // The entity pointers are only compared and never dereferenced, so the addresses of ints
    // serve.
    const auto entity = [&](size_t i) { return reinterpret_cast<CEntity*>(&entities[i]); };
    UidIndex index;
    std::map<size_t, CEntity*> reference;
    for (int step = 0; step < 40000; ++step) {
        const size_t i = random() % (step < 20000 ? uids.size() : 200);
        if (random() % 3 == 0) {
            index.erase(uids[i]);
            reference.erase(i);
        } else {
            // insert reports true only when the uid was not already there.
            EXPECT_EQ(index.insert(uids[i], entity(i)), !reference.count(i));
            reference.emplace(i, entity(i));
        }
    }
    EXPECT_EQ(index.size(), reference.size());
    for (size_t i = 0; i < uids.size(); ++i)
        EXPECT_EQ(index.find(uids[i]), reference.count(i) ? entity(i) : nullptr) << i;
    index.clear();
    EXPECT_FALSE(index.contains(uids[0]));
    EXPECT_TRUE(index.insert(uids[0], entity(0)));
}

}  // namespace
}  // namespace host
