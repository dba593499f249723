/*
 * Checks that taking a taken lock or freeing a free one reports false without changing the state,
 * and that toggle flips the state.
 */
#include "base/binary_lock.h"

#include <gtest/gtest.h>

TEST(BinaryLock, IsTakenOnceAndFreedOnce) {
    TBinaryLock lock;
    EXPECT_TRUE(lock.lock_assert());
    EXPECT_FALSE(lock.lock_assert());
    EXPECT_FALSE(lock.lock());
    EXPECT_TRUE(lock.locked());
    EXPECT_TRUE(lock.unlock_assert());
    EXPECT_FALSE(lock.unlock_assert());
    EXPECT_FALSE(lock.unlock());
    lock.toggle();
    EXPECT_TRUE(lock.locked());
    lock.toggle();
    EXPECT_FALSE(lock.locked());
}
